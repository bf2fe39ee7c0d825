// Sounds through the sound layer: any bytes as an effect loaded from memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_speaker();
    hssSound effect;
    effect.load(const_cast<uint8_t *>(data), true, (unsigned int)size);
    return 0;
}
