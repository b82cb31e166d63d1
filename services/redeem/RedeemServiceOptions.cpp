/*
 * Returns the data folder that NOTESWIPE_SERVICES_DATA_DIR fixes at compile time.
 */
#include "services/redeem/RedeemServiceOptions.h"

namespace Services {

std::filesystem::path DefaultServicesDataDir() { return NOTESWIPE_SERVICES_DATA_DIR; }

}  // namespace Services
