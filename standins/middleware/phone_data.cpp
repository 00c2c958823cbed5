#include "phone_data.h"

#include "standin_text.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brm {
namespace {

bool ParseConnection(const std::string& text, ConnectionDescription* connection) {
  std::istringstream in(text);
  if (!(in >> connection->deviceId >> connection->media >> connection->state)) return false;
  std::string name;
  std::getline(in >> std::ws, name);
  connection->name = FromUtf8(name);
  return true;
}

void TakeLine(const std::string& key, const std::string& value, PhoneDescription* phone) {
  if (key == "serial") phone->serial = FromUtf8(value);
  else if (key == "name") phone->friendlyName = FromUtf8(value);
  else if (key == "type") phone->typeCode = FromUtf8(value);
  else if (key == "manufacturer") phone->manufacturer = FromUtf8(value);
  else if (key == "info") phone->info = FromUtf8(value);
  else if (key == "connection") {
    ConnectionDescription connection;
    if (ParseConnection(value, &connection)) phone->connections.push_back(connection);
  }
}

}  // namespace

std::string DefaultDataFolder() {
  if (const char* configured = std::getenv("TALIX_PHONES"); configured && *configured)
    return configured;
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&DefaultDataFolder), &info) || !info.dli_fname) return {};
  std::string module = info.dli_fname;
  size_t slash = module.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : module.substr(0, slash);
  return folder + "/../standins/data/phones";
}

bool ReadPhone(const std::string& folder, PhoneDescription* phone) {
  std::ifstream file(folder + "/phone.txt");
  if (!file) return false;
  *phone = PhoneDescription();
  phone->folder = folder;
  phone->folderName = folder.substr(folder.find_last_of('/') + 1);
  std::string line;
  bool hasSerialLine = false;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    hasSerialLine = hasSerialLine || line.compare(0, equals, "serial") == 0;
    TakeLine(line.substr(0, equals), line.substr(equals + 1), phone);
  }
  return hasSerialLine;
}

std::vector<PhoneDescription> ReadPhones(const std::string& dataFolder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(dataFolder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  std::vector<PhoneDescription> phones;
  for (const std::string& name : names) {
    PhoneDescription phone;
    if (ReadPhone(dataFolder + "/" + name, &phone)) phones.push_back(std::move(phone));
  }
  return phones;
}

}  // namespace brm
