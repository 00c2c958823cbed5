// The library's middleware entry points: the initialise and terminate entries of the four
// modules and every operation, forwarded to the module that the registry names.
#include "outside/middleware_module.h"

namespace talix::outside {
namespace {

// Built on first use and kept for the life of the library.
#define BRM_MODULE_INSTANCE(module, value, file, initVersion)          \
  MiddlewareModule& module##Module() {                                \
    static MiddlewareModule instance(#module, value, file);           \
    return instance;                                                  \
  }
BRM_MODULES(BRM_MODULE_INSTANCE)
#undef BRM_MODULE_INSTANCE

}  // namespace
}  // namespace talix::outside

using talix::outside::BrmEntry;

#define BRM_FORWARD_MODULE(module, value, file, initVersion)                                    \
  LONG module##_Initialize(DWORD version, DWORD reserved) {                                     \
    return talix::outside::module##Module().Initialize(version, reserved);                     \
  }                                                                                             \
  LONG module##_Terminate(DWORD reserved) { return talix::outside::module##Module().Terminate(reserved); }
BRM_MODULES(BRM_FORWARD_MODULE)
#undef BRM_FORWARD_MODULE

#define BRM_FORWARD(module, name, params, args) \
  LONG name params { return talix::outside::module##Module().Forward<name##_Fn>(talix::outside::k##name, BRM_UNPACK args); }
#define BRM_UNPACK(...) __VA_ARGS__
#define BRM_FORWARD_DEVHUB(name, params, args) BRM_FORWARD(DevHub, name, params, args)
#define BRM_FORWARD_FILEHUB(name, params, args) BRM_FORWARD(FileHub, name, params, args)
#define BRM_FORWARD_CARDHUB(name, params, args) BRM_FORWARD(CardHub, name, params, args)
#define BRM_FORWARD_STOREHUB(name, params, args) BRM_FORWARD(StoreHub, name, params, args)
BRM_DEVHUB_FUNCTIONS(BRM_FORWARD_DEVHUB)
BRM_FILEHUB_FUNCTIONS(BRM_FORWARD_FILEHUB)
BRM_CARDHUB_FUNCTIONS(BRM_FORWARD_CARDHUB)
BRM_STOREHUB_FUNCTIONS(BRM_FORWARD_STOREHUB)
