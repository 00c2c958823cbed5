#pragma once
#include "image/store.h"
#include "base/helper.h"
