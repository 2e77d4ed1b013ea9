#pragma once

#include "engine/core/Bytes.h"

/// Holds the file key, which opens every package and file list. Never log it or show it to scripts.
class CDK {
public:
    /// 32 bytes, from the build setting KESTRIX_FILE_KEY.
    static const Engine::Bytes key;
};
