// Music through the sound layer: any bytes as a tune loaded from memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_speaker();
    hssMusic tune;
    tune.load(const_cast<uint8_t *>(data), true, (unsigned int)size);
    return 0;
}
