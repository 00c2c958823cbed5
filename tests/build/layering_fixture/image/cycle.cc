#include "store.h"
#include "draw/bitmap.h"
