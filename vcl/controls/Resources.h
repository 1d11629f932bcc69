#pragma once
// Form resources: a program's stored forms, found by resource name ("TFORM1"). Forms embedded
// at build time register themselves; Windows programs also carry them as RCDATA resources.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes.h"

VCL_EXCEPTION(EResNotFound, Exception);

// Makes `size` bytes at `data` (which must outlive the program) known as form resource `name`.
void RegisterFormResource(const char* name, const uint8_t* data, size_t size);
// The bytes of form resource `name` (names compare without regard to case).
bool FindFormResource(const UnicodeString& name, std::vector<uint8_t>& data);
// Reads form resource `name` into `root`; EResNotFound when there is none.
void ReadFormResource(TComponent* root, const UnicodeString& name);
