#pragma once
#include "base/helper.h"
