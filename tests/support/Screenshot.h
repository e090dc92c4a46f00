#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Saves what a window shows to $CORVANE_SCREENSHOT_DIR/<name>.png, when that is set, for a person to look at.
inline void SaveScreenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Hidden or moved widgets are laid out on the next pass of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QLatin1String(".png"));
}
