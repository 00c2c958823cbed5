// The connectivity middleware: the four modules that reach the phones (device management
// DevHub, file system FileHub, card converter CardHub, content access StoreHub), every
// function the library calls in them and every record they exchange with it.
//
// This header is shared by the library's loader (outside/middleware_loader.*) and the
// stand-in modules (standins/middleware/). Records keep the middleware's field order with
// their natural 64-bit layout; a record that starts with a size field carries its `sizeof`.
// Texts are UTF-16; a text a module fills in belongs to it until the matching free
// operation. Every function returns a 32-bit status: 0 for success, negative for failure.
//
// The function list is given once, as X-macros: BRM_<MODULE>_FUNCTIONS(X) calls
// X(name, (parameters), (arguments)) for each entry in the order of the module. The
// initialise and terminate entries of each module are listed apart (BRM_MODULES(X)).
#pragma once

#include <win/types.h>

// ---- Statuses --------------------------------------------------------------------------

constexpr LONG BrmStatus(DWORD code) { return static_cast<LONG>(code); }

// Given by the loader.
constexpr LONG BRM_E_NOT_LOADED = BrmStatus(0x80100004);     // module not loaded / not counted
constexpr LONG BRM_E_LOAD_FAILED = BrmStatus(0x80100100);    // module file missing or unloadable
constexpr LONG BRM_E_ENTRY_MISSING = BrmStatus(0x80100101);  // the module lacks the entry
// Given by the modules.
constexpr LONG BRM_E_INVALID_HANDLE = BrmStatus(0x80100002);  // unknown, stale or closed handle
constexpr LONG BRM_E_INVALID_ARG = BrmStatus(0x80100003);
constexpr LONG BRM_E_NOT_SUPPORTED = BrmStatus(0x80100005);   // entry present, service absent
constexpr LONG BRM_E_NO_CONNECTION = BrmStatus(0x80100010);
constexpr LONG BRM_E_CANCELLED = BrmStatus(0x80100020);       // also a sink's answer to cancel
constexpr LONG BRM_E_NO_MORE_ITEMS = BrmStatus(0x80100030);   // end of a search
constexpr LONG BRM_E_DEVICE_NOT_FOUND = BrmStatus(0x80200006);
constexpr LONG BRM_E_MEDIA_UNAVAILABLE = BrmStatus(0x80300001);
constexpr LONG BRM_E_PATH_NOT_FOUND = BrmStatus(0x80400001);
constexpr LONG BRM_E_FILE_NOT_FOUND = BrmStatus(0x80400002);
constexpr LONG BRM_E_DISK_FULL = BrmStatus(0x80400003);
constexpr LONG BRM_E_ACCESS_DENIED = BrmStatus(0x80400004);
constexpr LONG BRM_E_WRITE_FAILED = BrmStatus(0x80400006);
constexpr LONG BRM_E_READ_FAILED = BrmStatus(0x80400007);
constexpr LONG BRM_E_NAME_TOO_LONG = BrmStatus(0x80400008);

// ---- Constants of the calls ------------------------------------------------------------

constexpr DWORD BRM_DEVHUB_VERSION = 30;
constexpr DWORD BRM_FILEHUB_VERSION = 30;
constexpr DWORD BRM_CARDHUB_VERSION = 10;
constexpr DWORD BRM_STOREHUB_VERSION = 30;

constexpr DWORD BRM_NOTIFY_REGISTER = 16;    // SetNotifyCallback / SetNotifySink modes
constexpr DWORD BRM_NOTIFY_UNREGISTER = 32;

// Low 16 bits of a device notification code.
constexpr DWORD BRM_DEVICE_LIST_CHANGED = 0;
constexpr DWORD BRM_DEVICE_ARRIVED = 1;
constexpr DWORD BRM_DEVICE_REMOVED = 2;    // comes with the serial number
constexpr DWORD BRM_DEVICE_CHANGED = 4;

constexpr DWORD BRM_LIST_OPTION_MANUFACTURER = 1;  // DevHub_SetListOption: filter by maker
constexpr DWORD BRM_DEVICE_INFO_DETAIL = 0x10000;  // DevHub_QueryDeviceInfo kind

// Connection media and states.
constexpr DWORD BRM_MEDIA_IRDA = 2;
constexpr DWORD BRM_MEDIA_USB = 4;
constexpr DWORD BRM_MEDIA_BLUETOOTH = 8;
constexpr DWORD BRM_MEDIA_SERIAL = 16;
constexpr DWORD BRM_CONNECTION_UNUSABLE = 8;

// FileHub_CopyFile options and progress states.
constexpr DWORD BRM_COPY_DOWNLOAD = 0x12;   // phone folder -> PC folder
constexpr DWORD BRM_COPY_UPLOAD = 0x14;     // PC folder -> phone folder
constexpr DWORD BRM_PROGRESS_COPYING = 0x1000;
constexpr DWORD BRM_PROGRESS_ABORTING = 0x2000;  // the receiver should answer cancel

// Item kinds of StoreHub_FreeItemData, FindNext, ReadItem, CardHub_ParseCard.
constexpr DWORD BRM_ITEM_PARSED = 1;
constexpr DWORD BRM_ITEM_RAW = 2;

// Contact field types.
constexpr DWORD BRM_FIELD_FIRST_NAME = 2;
constexpr DWORD BRM_FIELD_LAST_NAME = 4;
constexpr DWORD BRM_FIELD_NUMBER_FIRST = 32;     // number fields: 32 to 98
constexpr DWORD BRM_FIELD_NUMBER_LAST = 98;
constexpr DWORD BRM_FIELD_EMAIL_FIRST = 259;     // address fields: 259 to 261
constexpr DWORD BRM_FIELD_EMAIL_LAST = 261;

// ---- Handles ---------------------------------------------------------------------------
// Opaque values the modules give out; never dereferenced by the library.

struct BrmDevHubObject;
struct BrmFileHubObject;
struct BrmStoreHubObject;
struct BrmStoreOperationObject;
struct BrmStoreFindObject;
using DevHubHandle = BrmDevHubObject*;
using FileHubHandle = BrmFileHubObject*;
using StoreHubHandle = BrmStoreHubObject*;
using StoreHubOperation = BrmStoreOperationObject*;
using StoreHubFind = BrmStoreFindObject*;

// ---- Records ---------------------------------------------------------------------------

// One connection of a device (a phone reached over two media has two).
struct BrmConnection {
  DWORD deviceId;      // 16-bit identifier in a 32-bit slot
  DWORD media;         // BRM_MEDIA_*
  LPCWSTR name;
  LPCWSTR address;     // not read by the library
  DWORD state;         // BRM_CONNECTION_UNUSABLE marks a connection that cannot be used
};

// One connected device, as DevHub_ListDevices fills it.
struct BrmDevice {
  LPCWSTR serialNumber;
  LPCWSTR friendlyName;
  LPCWSTR typeCode;
  LPCWSTR manufacturer;
  DWORD connectionCount;
  BrmConnection* connections;
};

// DevHub_QueryDeviceInfo's answer of kind BRM_DEVICE_INFO_DETAIL.
struct BrmDeviceInfo {
  DWORD size;
  DWORD kind;
  LPCWSTR text;
};

// StoreHub_QueryFolderInfo: the contacts folder of a store.
struct BrmFolderInfo {
  DWORD size;
  DWORD contactsFolder;
  DWORD itemCount;
  DWORD reserved[5];
};

// An item's identifier within its store.
struct BrmItemId {
  DWORD size;
  DWORD folder;
  DWORD index;
  DWORD reserved[3];
};

// StoreHub_ListItemIds: the identifiers of a folder's items.
struct BrmItemIdList {
  DWORD size;
  DWORD count;
  BrmItemId* ids;
};

// A raw item (a contact as a vCard text) read by StoreHub_ReadItem, parsed by CardHub.
struct BrmRawItem {
  DWORD size;
  DWORD format;
  DWORD byteCount;
  const BYTE* data;
};

// One field of a parsed contact.
struct BrmItemField {
  DWORD size;
  DWORD flags;
  DWORD reserved;
  DWORD type;          // BRM_FIELD_*
  LPCWSTR value;       // may be null
};

// A parsed contact (CardHub_ParseCard, StoreHub_FindNext). Counts are 8-bit.
struct BrmContactItem {
  DWORD size;
  BYTE nameCount;
  BrmItemField* names;
  BYTE numberCount;
  BrmItemField* numbers;
  BYTE addressCount;
  BrmItemField* addresses;
  DWORD reserved[2];
};

// One condition of a contact search; the two selector words choose what is matched.
struct BrmSearchCondition {
  DWORD size;
  DWORD reserved;
  DWORD selector1;
  DWORD selector2;
  LPCWSTR text;
};

// A contact search: three (count, conditions) pairs; unused pairs are zero.
struct BrmSearchCriteria {
  struct Pair {
    DWORD count;
    const BrmSearchCondition* conditions;
  };
  DWORD size;
  Pair pairs[3];
};

// The natural 64-bit layouts (the 32-bit figures of the middleware's documentation are
// 20, 24, 32, 12, 24, 16, 20, 36, 20 and 36 bytes).
static_assert(sizeof(BrmConnection) == 32 && sizeof(BrmDevice) == 48);
static_assert(sizeof(BrmDeviceInfo) == 16 && sizeof(BrmFolderInfo) == 32);
static_assert(sizeof(BrmItemIdList) == 16 && sizeof(BrmItemId) == 24 && sizeof(BrmRawItem) == 24);
static_assert(sizeof(BrmItemField) == 24 && sizeof(BrmContactItem) == 56);
static_assert(sizeof(BrmSearchCondition) == 24 && sizeof(BrmSearchCriteria) == 56);

// ---- Notification interfaces -----------------------------------------------------------

// DevHub_SetNotifyCallback: code's low 16 bits are BRM_DEVICE_*; serial may be null.
using DevHubNotifyCallback = LONG (*)(DWORD code, LPCWSTR serial);

// DevHub_SetNotifySink: called from the module's notification thread.
class TALIX_EXPORT IDevHubDeviceNotify {
 public:
  virtual LONG OnStarted() = 0;                                  // unused by the library
  virtual LONG OnDeviceArrived(DWORD code, LPCWSTR serial) = 0;
  virtual LONG OnDeviceRemoved(DWORD code, LPCWSTR serial) = 0;
  virtual LONG OnDeviceChanged(DWORD code, LPCWSTR serial) = 0;  // unused by the library

 protected:
  ~IDevHubDeviceNotify() = default;
};

// FileHub_SetNotifySink: progress is called on the copying thread during FileHub_CopyFile;
// answering BRM_E_CANCELLED ends the copy.
class TALIX_EXPORT IFileHubNotify {
 public:
  virtual LONG OnProgress(DWORD state, DWORD percent, ULONGLONG bytes, ULONGLONG fileBytes) = 0;
  virtual LONG OnFileDone(DWORD result) = 0;
  virtual LONG OnMessage(DWORD code, DWORD value, LPCWSTR text1, LPCWSTR text2) = 0;
  virtual ~IFileHubNotify() = default;
};

// ---- Functions -------------------------------------------------------------------------

// X(module, registry value, default file, version)
#define BRM_MODULES(X)                                          \
  X(DevHub, u"DevHub", u"BrmCore.dll", BRM_DEVHUB_VERSION)      \
  X(FileHub, u"FileHub", u"BrmCore.dll", BRM_FILEHUB_VERSION)   \
  X(CardHub, u"CardHub", u"BrmCardConv.dll", BRM_CARDHUB_VERSION) \
  X(StoreHub, u"StoreHub", u"BrmStore.dll", BRM_STOREHUB_VERSION)

#define BRM_DEVHUB_FUNCTIONS(X)                                                              \
  X(DevHub_Open, (DevHubHandle * handle), (handle))                                          \
  X(DevHub_Close, (DevHubHandle handle), (handle))                                           \
  X(DevHub_SetListOption, (DevHubHandle handle, DWORD option, LPCWSTR value),                \
    (handle, option, value))                                                                 \
  X(DevHub_CountDevices, (DevHubHandle handle, DWORD * count), (handle, count))              \
  X(DevHub_ListDevices, (DevHubHandle handle, DWORD * count, BrmDevice * devices),           \
    (handle, count, devices))                                                                \
  X(DevHub_FreeDeviceList, (DWORD count, BrmDevice * devices), (count, devices))             \
  X(DevHub_RefreshList, (DevHubHandle handle, DWORD flags), (handle, flags))                 \
  X(DevHub_SetNotifyCallback, (DevHubHandle handle, DWORD mode, DevHubNotifyCallback callback), \
    (handle, mode, callback))                                                                \
  X(DevHub_SetNotifySink, (DevHubHandle handle, DWORD mode, IDevHubDeviceNotify * sink),     \
    (handle, mode, sink))                                                                    \
  X(DevHub_QueryDeviceInfo,                                                                  \
    (DevHubHandle handle, LPCWSTR serial, DWORD kind, BrmDeviceInfo * *info),                \
    (handle, serial, kind, info))                                                            \
  X(DevHub_FreeDeviceInfo, (DWORD kind, BrmDeviceInfo * info), (kind, info))

#define BRM_FILEHUB_FUNCTIONS(X)                                                             \
  X(FileHub_Open, (LPCWSTR device, DWORD media, FileHubHandle * handle, DWORD * unused),     \
    (device, media, handle, unused))                                                         \
  X(FileHub_Close, (FileHubHandle handle), (handle))                                         \
  X(FileHub_SetNotifySink, (FileHubHandle handle, DWORD mode, IFileHubNotify * sink),        \
    (handle, mode, sink))                                                                    \
  X(FileHub_CopyFile,                                                                        \
    (FileHubHandle handle, DWORD options, LPCWSTR name, LPCWSTR source, LPCWSTR target),     \
    (handle, options, name, source, target))

#define BRM_CARDHUB_FUNCTIONS(X)                                                             \
  X(CardHub_ParseCard, (DWORD kind, const BrmRawItem* item, BrmContactItem* card),           \
    (kind, item, card))                                                                      \
  X(CardHub_FreeParsedCard, (DWORD kind, BrmContactItem * card), (kind, card))

#define BRM_STOREHUB_FUNCTIONS(X)                                                            \
  X(StoreHub_Open, (LPCWSTR serial, DWORD * media, DWORD target, StoreHubHandle * handle),   \
    (serial, media, target, handle))                                                         \
  X(StoreHub_Close, (StoreHubHandle handle), (handle))                                       \
  X(StoreHub_QueryFolderInfo, (StoreHubHandle handle, BrmFolderInfo * info), (handle, info)) \
  X(StoreHub_FreeFolderInfo, (BrmFolderInfo * info), (info))                                 \
  X(StoreHub_ListItemIds,                                                                    \
    (StoreHubHandle handle, DWORD folder, DWORD flags, BrmItemIdList * ids),                 \
    (handle, folder, flags, ids))                                                            \
  X(StoreHub_FreeItemIds, (BrmItemIdList * ids), (ids))                                      \
  X(StoreHub_BeginOperation, (StoreHubHandle handle, DWORD flags, StoreHubOperation * operation), \
    (handle, flags, operation))                                                              \
  X(StoreHub_ReadItem,                                                                       \
    (StoreHubOperation operation, const BrmItemId* id, DWORD flags, DWORD kind, BrmRawItem* item), \
    (operation, id, flags, kind, item))                                                      \
  X(StoreHub_EndOperation, (StoreHubOperation operation), (operation))                       \
  X(StoreHub_FreeItemData, (StoreHubHandle handle, DWORD kind, void* item), (handle, kind, item)) \
  X(StoreHub_FindFirst,                                                                      \
    (StoreHubHandle handle, DWORD flags, const BrmSearchCriteria* criteria, StoreHubFind* find), \
    (handle, flags, criteria, find))                                                         \
  X(StoreHub_FindNext, (StoreHubFind find, DWORD kind, BrmContactItem * item), (find, kind, item)) \
  X(StoreHub_FindClose, (StoreHubFind find), (find))

#define BRM_ALL_FUNCTIONS(X) \
  BRM_DEVHUB_FUNCTIONS(X) BRM_FILEHUB_FUNCTIONS(X) BRM_CARDHUB_FUNCTIONS(X) BRM_STOREHUB_FUNCTIONS(X)

// Declarations: the library exports these names as forwarding functions; each stand-in
// module defines them itself. Initialise and terminate of each module:
//   LONG <Module>_Initialize(DWORD version, DWORD reserved);  LONG <Module>_Terminate(DWORD reserved);
#define BRM_DECLARE_FUNCTION(name, params, args) extern "C" TALIX_EXPORT LONG name params;
#define BRM_DECLARE_MODULE(module, value, file, initVersion)                          \
  extern "C" TALIX_EXPORT LONG module##_Initialize(DWORD version, DWORD reserved); \
  extern "C" TALIX_EXPORT LONG module##_Terminate(DWORD reserved);
BRM_MODULES(BRM_DECLARE_MODULE)
BRM_ALL_FUNCTIONS(BRM_DECLARE_FUNCTION)
#undef BRM_DECLARE_FUNCTION
#undef BRM_DECLARE_MODULE

// Function types, for looking the entries up by name.
using BrmInitializeFn = LONG (*)(DWORD version, DWORD reserved);
using BrmTerminateFn = LONG (*)(DWORD reserved);
#define BRM_DECLARE_FUNCTION_TYPE(name, params, args) using name##_Fn = LONG(*) params;
BRM_ALL_FUNCTIONS(BRM_DECLARE_FUNCTION_TYPE)
#undef BRM_DECLARE_FUNCTION_TYPE
