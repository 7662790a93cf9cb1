// File steps on descriptors that the program and the replacement program share.
#pragma once
#include <cstddef>
#include <string>

namespace PosixFiles {

// Writes everything, retrying short and interrupted writes: 0, or the
// system's error number.
int WriteAll(int fd, const char *data, size_t size);

// Brings a folder's entries (after renames in it) to the disk.
void SyncFolder(const std::string &folder);

} // namespace PosixFiles
