#pragma once
#include <win/public.h>
#include <vector>
