#include "playback/text_generator.h"

TextGenerator& TextGenerator::get()
{
    static TextGenerator generator;
    return generator;
}
