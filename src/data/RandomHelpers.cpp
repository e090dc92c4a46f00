/*
 * Every random value of the program comes from one Mersenne Twister guarded by a mutex, so threads
 * can share it and a test can reseed it for repeatable output. The integer, text and identifier
 * helpers all reach the generator through Draw.
 */
#include "data/RandomHelpers.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <random>

namespace {

QMutex g_mutex;

std::mt19937 &Generator()
{
    // The generator is seeded once, on first use, from eight words of the system's entropy source
    // rather than one.
    static std::mt19937 gen = [] {
        std::random_device rd;
        std::seed_seq seq {rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937(seq);
    }();
    return gen;
}

int Draw(int lo, int hi)
{
    QMutexLocker lock(&g_mutex);
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(Generator());
}

QString SymbolAlphabet()
{
    static const char codes[] = {126, 96, 33, 64, 35, 36, 37, 94,  38,  42, 40, 41, 95, 43, 61,  45, 48,
                                 91,  93, 59, 39, 46, 44, 47, 123, 125, 58, 34, 60, 62, 63, 124, 92};
    return QString::fromLatin1(codes, sizeof(codes));
}

} // namespace

void SeedRandom(quint32 seed)
{
    QMutexLocker lock(&g_mutex);
    Generator().seed(seed);
}

int RandomInt(int a, int b)
{
    // The bounds may come in either order: RandomInt(9, 3) draws uniformly from 3 to 9, with both
    // ends included.
    return Draw(qMin(a, b), qMax(a, b));
}

QString RandomString(int length, bool digits, bool lower, bool upper, bool symbols)
{
    QString alphabet;
    if (digits)
        alphabet += QLatin1String("1234567890");
    if (lower)
        alphabet += QLatin1String("abcdefghijklmnopqrstuvwxyz");
    if (upper)
        alphabet += QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (symbols)
        alphabet += SymbolAlphabet();
    // When no character set is chosen, letters and digits are used; a length of zero or less gives
    // an empty string.
    if (alphabet.isEmpty())
        alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
    QString out;
    out.reserve(qMax(length, 0));
    for (int i = 0; i < length; ++i)
        out += alphabet.at(Draw(0, int(alphabet.size()) - 1));
    return out;
}

QString RandomDigits17()
{
    // Three five-digit parts and one two-digit part give exactly 17 digits, never with a leading
    // zero.
    return QString::number(RandomInt(10000, 99999)) + QString::number(RandomInt(10000, 99999))
        + QString::number(RandomInt(10000, 99999)) + QString::number(RandomInt(10, 99));
}

QString RandomId()
{
    return QLatin1Char('e') + QString::number(RandomInt(10000, 99999))
        + QString::number(RandomInt(10000, 99999)) + QString::number(RandomInt(10000, 99999));
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
