#include "content/crypto/CDK.h"

#include "content/crypto/Base64.h"

namespace {

// The only place where the key enters the build; cmake/FileKey.cmake checks its form.
constexpr std::string_view KeyText =
#include "content/crypto/FileKey.inc"
    ;

} // namespace

const Engine::Bytes CDK::key = Tessar::Base64::Decode(KeyText).value();
