#pragma once
#include "frame/talix_export.h"
#include "frame/state.h"
