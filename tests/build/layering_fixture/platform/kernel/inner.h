#pragma once
#include <win/public.h>
