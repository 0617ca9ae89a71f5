/*
 * Turns a games status code into constant text.
 */
#include "engine/platform/GamesService.h"

namespace engine {

const char* ToString(GamesStatus status) {
    switch (status) {
        case GamesStatus::Success: return "SUCCESS";
        case GamesStatus::SignInRequired: return "SIGN_IN_REQUIRED";
        case GamesStatus::Error: return "ERROR";
        case GamesStatus::Canceled: return "CANCELED";
    }
    // Reached when the enum holds a number without an enumerator, such as 7.
    return "UNKNOWN";
}

}  // namespace engine
