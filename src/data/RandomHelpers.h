#pragma once

#include <QString>
#include <QtGlobal>

// One generator for the whole program, seeded once from the system's entropy; tests may seed it.
void SeedRandom(quint32 seed);

int RandomInt(int a, int b);
QString RandomString(int length, bool digits, bool lower, bool upper, bool symbols);
QString RandomDigits17();
QString RandomId();
QString NewGuidText();
