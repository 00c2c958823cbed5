// StoreHub, the content-access module, and CardHub, the card converter. This build opens
// and closes a store for an attached phone and checks every handle; the contents of the
// phonebook (folders, items, searches, parsed cards) are not served yet: those entries
// answer BRM_E_NOT_SUPPORTED once their arguments are valid.
#include "hub_state.h"

using namespace brm;

namespace {

bool IsOpenStore(StoreHubHandle handle) {
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  return hub.storeHubs.count(ValueOf(handle)) != 0;
}

// Entries over a store handle: a closed or unknown handle is refused first.
LONG StoreService(const char* function, StoreHubHandle handle) {
  if (LONG status = Enter(kStoreHubModule, function)) return status;
  return IsOpenStore(handle) ? BRM_E_NOT_SUPPORTED : BRM_E_INVALID_HANDLE;
}

// Entries over operations, searches and records this build never hands out.
LONG NeverGivenOut(ModuleIndex module, const char* function, LONG status) {
  if (LONG entered = Enter(module, function)) return entered;
  return status;
}

}  // namespace

LONG StoreHub_Initialize(DWORD, DWORD) { return InitializeModule(kStoreHubModule, __func__); }
LONG StoreHub_Terminate(DWORD) { return TerminateModule(kStoreHubModule, __func__); }

LONG StoreHub_Open(LPCWSTR serial, DWORD*, DWORD, StoreHubHandle* handle) {
  if (LONG status = Enter(kStoreHubModule, __func__)) return status;
  if (!serial || !handle) return BRM_E_INVALID_ARG;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  const PhoneDescription* phone = hub.AttachedPhone(serial);
  if (!phone || phone->serial != serial) return BRM_E_DEVICE_NOT_FOUND;
  uint64_t value = hub.NewHandle(HandleKind::kStoreHub);
  hub.storeHubs[value].serial = phone->serial;
  *handle = HandleOf<StoreHubHandle>(value);
  return 0;
}

LONG StoreHub_Close(StoreHubHandle handle) {
  return CloseSession(kStoreHubModule, __func__, &Hub::storeHubs, ValueOf(handle));
}

LONG StoreHub_QueryFolderInfo(StoreHubHandle handle, BrmFolderInfo*) {
  return StoreService(__func__, handle);
}
LONG StoreHub_FreeFolderInfo(BrmFolderInfo*) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_ARG);
}
LONG StoreHub_ListItemIds(StoreHubHandle handle, DWORD, DWORD, BrmItemIdList*) {
  return StoreService(__func__, handle);
}
LONG StoreHub_FreeItemIds(BrmItemIdList*) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_ARG);
}
LONG StoreHub_BeginOperation(StoreHubHandle handle, DWORD, StoreHubOperation*) {
  return StoreService(__func__, handle);
}
LONG StoreHub_ReadItem(StoreHubOperation, const BrmItemId*, DWORD, DWORD, BrmRawItem*) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_HANDLE);
}
LONG StoreHub_EndOperation(StoreHubOperation) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_HANDLE);
}
LONG StoreHub_FreeItemData(StoreHubHandle handle, DWORD, void*) {
  if (LONG status = Enter(kStoreHubModule, __func__)) return status;
  return IsOpenStore(handle) ? BRM_E_INVALID_ARG : BRM_E_INVALID_HANDLE;
}
LONG StoreHub_FindFirst(StoreHubHandle handle, DWORD, const BrmSearchCriteria*, StoreHubFind*) {
  return StoreService(__func__, handle);
}
LONG StoreHub_FindNext(StoreHubFind, DWORD, BrmContactItem*) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_HANDLE);
}
LONG StoreHub_FindClose(StoreHubFind) {
  return NeverGivenOut(kStoreHubModule, __func__, BRM_E_INVALID_HANDLE);
}

#ifndef BRM_WITHOUT_CardHub_Initialize
LONG CardHub_Initialize(DWORD, DWORD) { return InitializeModule(kCardHubModule, __func__); }
#endif
LONG CardHub_Terminate(DWORD) { return TerminateModule(kCardHubModule, __func__); }

LONG CardHub_ParseCard(DWORD, const BrmRawItem* item, BrmContactItem* card) {
  if (LONG status = Enter(kCardHubModule, __func__)) return status;
  return item && card ? BRM_E_NOT_SUPPORTED : BRM_E_INVALID_ARG;
}
LONG CardHub_FreeParsedCard(DWORD, BrmContactItem*) {
  return NeverGivenOut(kCardHubModule, __func__, BRM_E_INVALID_ARG);
}
