#include "frame/state.h"
