// Sounds through the sound layer: any bytes as an effect loaded from memory.
#include "fuzz_support.h"
#include "platform/hss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static hssSpeaker speaker;
    static bool opened = (fuzz_drivers(), speaker.open(22050, 16, true, 1, 16) == 0);
    FUZZ_CHECK(opened);
    hssSound effect;
    effect.load(const_cast<uint8_t *>(data), true, (unsigned int)size);
    return 0;
}
