#include "frame/state.h"
#include "platform/kernel/inner.h"
