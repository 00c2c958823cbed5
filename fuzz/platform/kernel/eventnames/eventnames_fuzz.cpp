// Fuzzes the names of events (and of the mutexes that share their namespace) against a
// model of the object namespace: "Local\" and no prefix are the same per-process name,
// names are case-sensitive, longer than MAX_PATH or holding a further backslash are
// refused, a second create opens the first object (ERROR_ALREADY_EXISTS), an open of a
// missing name fails with ERROR_FILE_NOT_FOUND, a name of the other kind fails with
// ERROR_INVALID_HANDLE, and an object dies with its last handle. Event state (manual or
// auto reset) is checked through waits with no timeout.
//
// Names with "Global\" reach other processes and are left out. Input: names first (see
// ReadNames), then one byte per operation.
#include <win/errors.h>
#include <win/sync.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "eventnames fuzz: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

enum class Kind { Event, Mutex };

struct ModelObject {
  Kind kind = Kind::Event;
  bool manual = false;
  bool signalled = false;
  int handles = 0;
  std::u16string key;  // empty: unnamed
};

struct OpenHandle {
  HANDLE handle;
  int object;
};

// What the namespace should answer for a name: the key, or the error.
struct ExpectedName {
  std::u16string key;
  DWORD error = 0;
  bool unnamed = false;
};

ExpectedName Expect(const std::u16string& name) {
  ExpectedName e;
  if (name.empty()) {
    e.unnamed = true;
    return e;
  }
  if (name.size() > MAX_PATH) {
    e.error = ERROR_FILENAME_EXCED_RANGE;
    return e;
  }
  std::u16string rest = name.rfind(u"Local\\", 0) == 0 ? name.substr(6) : name;
  if (rest.empty() || rest.find(u'\\') != std::u16string::npos) e.error = ERROR_PATH_NOT_FOUND;
  e.key = rest;
  return e;
}

constexpr char16_t kAlphabet[] = {u'a', u'b', u'A', u'\\', u' ', u'\u00e9', u'\u4e00', u'L'};
constexpr const char16_t* kPrefixes[] = {u"", u"Local\\", u"local\\", u"Local"};

// Four names: per name a byte of prefix (low 2 bits), repeat (bit 2: the body repeated
// up to past MAX_PATH) and body length (high bits), then the body bytes.
std::vector<std::u16string> ReadNames(const uint8_t*& data, const uint8_t* end) {
  std::vector<std::u16string> names;
  for (int i = 0; i < 4 && data < end; ++i) {
    uint8_t header = *data++;
    std::u16string body;
    for (int n = header >> 3; n > 0 && data < end; --n) body += kAlphabet[*data++ % 8];
    if ((header & 4) && !body.empty())
      while (body.size() <= MAX_PATH + 2) body += body;
    std::u16string name = kPrefixes[header & 3] + body;
    if (name.rfind(u"Global\\", 0) == 0) name.clear();
    names.push_back(name);
  }
  while (names.size() < 4) names.push_back(u"");
  return names;
}

class Session {
 public:
  explicit Session(std::vector<std::u16string> names) : names_(std::move(names)) {}
  ~Session() {
    for (const OpenHandle& h : handles_) CloseHandle(h.handle);
  }

  void Run(uint8_t op) {
    int arg = op >> 3;
    switch (op & 7) {
      case 0: case 1: Create(names_[arg & 3], Kind::Event, arg & 4, arg & 8); break;
      case 2: Open(names_[arg & 3]); break;
      case 3: Create(names_[arg & 3], Kind::Mutex, false, false); break;
      case 4: SetOrReset(arg, true); break;
      case 5: SetOrReset(arg, false); break;
      case 6: Wait(arg); break;
      case 7: Close(arg); break;
    }
  }

 private:
  std::optional<int> FindKey(const std::u16string& key) const {
    for (const auto& [id, object] : objects_)
      if (object.handles > 0 && object.key == key) return id;
    return std::nullopt;
  }

  void Create(const std::u16string& name, Kind kind, bool manual, bool initial) {
    ExpectedName e = Expect(name);
    SetLastError(0xDEAD);
    HANDLE h = kind == Kind::Event ? CreateEventW(nullptr, manual, initial, name.empty() ? nullptr : name.c_str())
                                   : CreateMutexW(nullptr, FALSE, name.empty() ? nullptr : name.c_str());
    DWORD error = GetLastError();
    if (e.error) {
      Check(!h && error == e.error, "a bad name was not refused with its error");
      return;
    }
    std::optional<int> existing = e.unnamed ? std::nullopt : FindKey(e.key);
    if (existing && objects_[*existing].kind != kind) {
      Check(!h && error == ERROR_INVALID_HANDLE, "a name of the other kind was not refused");
      return;
    }
    Check(h != nullptr, "a valid create failed");
    Check(error == (existing ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS), "wrong last error after create");
    int id = existing ? *existing : next_++;
    if (!existing) objects_[id] = ModelObject{kind, manual, initial && kind == Kind::Event, 0, e.key};
    Add(h, id);
  }

  void Open(const std::u16string& name) {
    ExpectedName e = Expect(name);
    SetLastError(0xDEAD);
    HANDLE h = OpenEventW(EVENT_ALL_ACCESS, FALSE, name.empty() ? nullptr : name.c_str());
    DWORD error = GetLastError();
    if (e.unnamed || e.error) {
      Check(!h && error == (e.unnamed ? ERROR_INVALID_PARAMETER : e.error), "a bad open name was not refused");
      return;
    }
    std::optional<int> existing = FindKey(e.key);
    if (!existing) {
      Check(!h && error == ERROR_FILE_NOT_FOUND, "opened a name nobody holds");
      return;
    }
    if (objects_[*existing].kind != Kind::Event) {
      Check(!h && error == ERROR_INVALID_HANDLE, "opened a mutex as an event");
      return;
    }
    Check(h != nullptr, "an open of a held event failed");
    Add(h, *existing);
  }

  void Add(HANDLE h, int id) {
    ++objects_[id].handles;
    handles_.push_back({h, id});
  }

  OpenHandle* Pick(int arg) { return handles_.empty() ? nullptr : &handles_[arg % handles_.size()]; }

  void SetOrReset(int arg, bool set) {
    OpenHandle* h = Pick(arg);
    if (!h) return;
    ModelObject& object = objects_[h->object];
    BOOL ok = set ? SetEvent(h->handle) : ResetEvent(h->handle);
    Check((ok != FALSE) == (object.kind == Kind::Event), "SetEvent/ResetEvent on the wrong kind");
    if (object.kind == Kind::Event) object.signalled = set;
  }

  void Wait(int arg) {
    OpenHandle* h = Pick(arg);
    if (!h || objects_[h->object].kind != Kind::Event) return;
    ModelObject& object = objects_[h->object];
    DWORD result = WaitForSingleObject(h->handle, 0);
    Check(result == (object.signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT), "an event's state differs from the model");
    if (!object.manual) object.signalled = false;
  }

  void Close(int arg) {
    if (handles_.empty()) return;
    size_t at = arg % handles_.size();
    Check(CloseHandle(handles_[at].handle) != FALSE, "CloseHandle failed");
    if (--objects_[handles_[at].object].handles == 0) objects_.erase(handles_[at].object);
    handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  std::vector<std::u16string> names_;
  std::map<int, ModelObject> objects_;
  std::vector<OpenHandle> handles_;
  int next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;
  const uint8_t* end = data + size;
  Session session(ReadNames(data, end));
  while (data < end) session.Run(*data++);
  return 0;
}
