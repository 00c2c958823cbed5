// GDI+ as callers include it: the Windows interfaces and the GDI+ flat subset.
#pragma once

#include <windows.h>
#include <win/gdiplus.h>
