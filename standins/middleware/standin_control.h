// The middleware stand-in's test control: two extra exports, looked up by name.
//
//   LONG BrmStandin_Control(const char* command)   0, or BRM_E_INVALID_ARG for a bad command
//     attach <phone folder>        the phone appears (notification BRM_DEVICE_ARRIVED)
//     detach <phone folder>        it goes (BRM_DEVICE_REMOVED with its serial)
//     fail <function> <status>     the next call of that entry returns the status (hex)
//     latency <function> <ms>      every call of that entry first waits so long
//     cancel-after <k>             the next copy ends cancelled after k progress reports
//     copy-fail-at <k> <status>    the next copy fails with the status at its step k
//     chunk <bytes>                copy chunk size (one progress report per chunk)
//     data <folder>                read the phones from another data folder, all attached
//     drain                        wait until every queued notification was delivered
//     reset                        clear counters, failures, latencies and copy controls
//   unsigned long long BrmStandin_CallCount(const char* function)   calls so far
#pragma once

#define BRM_STANDIN_CONTROL "BrmStandin_Control"
#define BRM_STANDIN_CALL_COUNT "BrmStandin_CallCount"

using BrmStandinControlFn = int (*)(const char* command);
using BrmStandinCallCountFn = unsigned long long (*)(const char* function);
