/*
 * Forwards reads to the current run's file services through one owned handle, negative while no
 * file is open.
 */
#include "platform/files.h"

#include <string>

#include "platform/run.h"

namespace platform {

InputFile::~InputFile() { Close(); }

std::uint16_t InputFile::Open(std::string_view name) {
  pc::Machine& machine = CurrentRun().machine();
  // Opening an open file starts it afresh, as the runtime's Reset does.
  Close();
  if (machine.log().enabled()) machine.log().Record("open " + std::string(name));
  return machine.files().Open(name, handle_);
}

std::uint16_t InputFile::Read(void* buffer, std::size_t count, std::size_t& bytes_read) {
  return CurrentRun().machine().files().Read(handle_, buffer, count, bytes_read);
}

std::uint16_t InputFile::ReadExact(void* buffer, std::size_t count) {
  std::size_t bytes_read = 0;
  const std::uint16_t error = Read(buffer, count, bytes_read);
  if (error != 0) return error;
  // A short count becomes an error only here: 100 bytes of 512 wanted gives kDiskReadError.
  return bytes_read < count ? kDiskReadError : 0;
}

std::uint16_t InputFile::Close() {
  if (handle_ < 0) return kFileNotOpen;
  const std::uint16_t error = CurrentRun().machine().files().Close(handle_);
  // Forgotten even when the close failed, so the destructor or a later Open does not close the
  // same handle twice.
  handle_ = -1;
  return error;
}

}  // namespace platform
