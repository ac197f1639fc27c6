#pragma once
// The browser's OpenAL has no extension header: these are the names the audio code uses, with
// OpenAL Soft's values. The browser offers none of these extensions (no loopback recording, no
// effect sends), and the code asks for each before it uses it.
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_MAX_AUXILIARY_SENDS 0x20003
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
#define ALC_OUTPUT_LIMITER_SOFT 0x199A

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef ALCboolean(*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice* device, ALCsizei freq,
                                                                  ALCenum channels, ALCenum type);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
