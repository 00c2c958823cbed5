#pragma once
#include "platform/kernel/inner.h"
