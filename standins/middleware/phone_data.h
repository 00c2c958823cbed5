// The simulated phones of the middleware stand-in, read from its data folder.
//
// The data folder is TALIX_PHONES, or standins/data/phones of the build (found beside the
// module at run time: <module folder>/../standins/data/phones). Each phone is a folder:
//   phone.txt   UTF-8 "key=value" lines: serial, name, type, manufacturer, info, and one
//               "connection=<device id> <media> <state> <name>" line per connection
//   files/      the phone's file system, one folder per drive letter ("files/C/Images")
//   contacts/   the phonebook, one vCard 3.0 file per contact
// A folder without phone.txt, or whose phone.txt has no serial line, is not a phone; an
// empty serial ("serial=") plays a phone that reports none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brm {

struct ConnectionDescription {
  uint32_t deviceId = 0;
  uint32_t media = 0;
  uint32_t state = 0;
  std::u16string name;
};

struct PhoneDescription {
  std::string folder;          // host path of the phone's folder, ends without '/'
  std::string folderName;      // its last component
  std::u16string serial, friendlyName, typeCode, manufacturer, info;
  std::vector<ConnectionDescription> connections;
};

// The data folder as found now (environment, then beside the module); empty when unknown.
std::string DefaultDataFolder();

// Reads one phone folder; false when it is not a phone.
bool ReadPhone(const std::string& folder, PhoneDescription* phone);

// Every phone of a data folder, ordered by folder name.
std::vector<PhoneDescription> ReadPhones(const std::string& dataFolder);

}  // namespace brm
