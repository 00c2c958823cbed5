// The device configuration stand-in's test control, looked up by name in DevConfig.dll.
//
//   int DevConfigStandin_Control(const char* command)   0, or -1 for a bad command
//     reset                      empty tables, creatable, starts, counters cleared
//     expand <query>=<t1;t2;..>  slot 4 answers the query with these types ("" = empty array)
//     name <friendly>=<t1;t2;..> slot 6 answers the friendly name with these types
//     uncreatable                the class factory is not available
//     fail-start                 slot 3 fails
//   unsigned DevConfigStandin_Count(const char* what)    "created", "live", "started"
//   const char* DevConfigStandin_Manufacturer()          the last slot 13 argument (UTF-8)
// Queries and names not in the tables get no answer (a failure status).
#pragma once

#define DEVCONFIG_STANDIN_CONTROL "DevConfigStandin_Control"
#define DEVCONFIG_STANDIN_COUNT "DevConfigStandin_Count"
#define DEVCONFIG_STANDIN_MANUFACTURER "DevConfigStandin_Manufacturer"

using DevConfigControlFn = int (*)(const char* command);
using DevConfigCountFn = unsigned (*)(const char* what);
using DevConfigManufacturerFn = const char* (*)();
