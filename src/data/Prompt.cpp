/*
 * Holds the single installed Prompt; instance() stops the program through qFatal until setInstance
 * has installed one.
 */
#include "data/Prompt.h"

#include <QtGlobal>

namespace {
Prompt *g_prompt = nullptr;
}

Prompt &Prompt::instance()
{
    if (!g_prompt)
        qFatal("Prompt::instance: no prompt installed");
    return *g_prompt;
}

void Prompt::setInstance(Prompt *prompt)
{
    g_prompt = prompt;
}
