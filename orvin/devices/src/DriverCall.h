// How the driver calls its controls: a control call that raises an exception (a dispatch
// call the control failed) counts as that call failing, so that no exception leaves
// CZRDriver and the operation returns its own failure code.
#pragma once

#include <string>
#include <utility>

#include <platform/types.h>

namespace driver_detail {

// Runs call and returns its result; failure when it throws.
template <class Call>
auto CallOr(decltype(std::declval<Call>()()) failure, Call&& call) noexcept -> decltype(call()) {
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

// "Неизвестна!": the text of a version that could not be read.
const std::string& UnknownVersion();

// A version in four parts from its high and low double words: high word of the high part,
// low word of the high part, high word of the low part, low word of the low part.
std::string FourPartVersion(platform::DWORD high, platform::DWORD low);

}  // namespace driver_detail
