/*
 * Registers no Wi-Fi commands: the function leaves both the table and the runtime untouched.
 */
#include "wifi_runtime.hpp"

namespace zivaro::lan {

void enregistrerCommandesWifi(TableCommandes&, WifiRuntime&) {}

}  // namespace zivaro::lan
