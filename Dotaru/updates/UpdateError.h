#pragma once

namespace dotaru {

// What went wrong in a check, as the user is told.
enum class UpdateError {
  network,             // the feed or the package could not be fetched (any answer but 200 OK)
  invalidFeed,         // the feed could not be read
  verificationFailed,  // the package did not match its size, checksum or signature
  storage,             // the package could not be saved
};

}  // namespace dotaru
