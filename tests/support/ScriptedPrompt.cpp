/*
 * Implements a Prompt that installs itself as the instance while it lives. Every prompt method
 * goes through take, which records the prompt in m_shown and pops the next expectation. An empty
 * queue, a different kind, or text lacking the expected part adds a line to m_failures and gives
 * the caller its negative answer. report joins those lines with one line for each unused
 * expectation.
 */
#include "ScriptedPrompt.h"

#include <QTest>

namespace {
// Names kinds for failure messages; "?" covers values outside the enum.
const char *KindName(ScriptedPrompt::Kind k)
{
    switch (k) {
    case ScriptedPrompt::Kind::Information:
        return "information";
    case ScriptedPrompt::Kind::Warning:
        return "warning";
    case ScriptedPrompt::Kind::Error:
        return "error";
    case ScriptedPrompt::Kind::Question:
        return "question";
    case ScriptedPrompt::Kind::QuestionYesNoCancel:
        return "question yes/no/cancel";
    case ScriptedPrompt::Kind::InputText:
        return "input";
    case ScriptedPrompt::Kind::OpenFile:
        return "open file";
    case ScriptedPrompt::Kind::SaveFile:
        return "save file";
    case ScriptedPrompt::Kind::ChooseFolder:
        return "choose folder";
    }
    return "?";
}
} // namespace

ScriptedPrompt::ScriptedPrompt()
{
    Prompt::setInstance(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    Prompt::setInstance(nullptr);
    // A test that left answers unused or met a prompt it did not expect fails here, so no test
    // has to remember to ask. A test that already failed keeps its first failure.
    if (!done() && !QTest::currentTestFailed() && QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("prompts not as expected:\n") + report()), __FILE__, __LINE__);
}

void ScriptedPrompt::forgive()
{
    // m_shown is kept, so shown() still lists every prompt after this.
    m_queue.clear();
    m_failures.clear();
}

ScriptedPrompt &ScriptedPrompt::expect(Kind kind, const QString &textPart, const QString &answer)
{
    // Expectations are consumed from the front, in the order they were queued.
    m_queue.append({kind, textPart, answer});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectQuestion(const QString &textPart, bool yes)
{
    // Stored as the text "yes" or "no", which question() compares against.
    return expect(Kind::Question, textPart, yes ? QStringLiteral("yes") : QStringLiteral("no"));
}

ScriptedPrompt &ScriptedPrompt::expectYesNoCancel(const QString &textPart, Answer answer)
{
    // Any answer other than Yes or No is stored as "cancel".
    const QString a = answer == Answer::Yes ? QStringLiteral("yes")
        : answer == Answer::No              ? QStringLiteral("no")
                                            : QStringLiteral("cancel");
    return expect(Kind::QuestionYesNoCancel, textPart, a);
}

QString ScriptedPrompt::report() const
{
    QStringList lines = m_failures;
    for (const Expected &e : m_queue)
        lines << QStringLiteral("expected but not shown: %1 \"%2\"")
                     .arg(QLatin1String(KindName(e.kind)), e.textPart);
    return lines.join(QLatin1Char('\n'));
}

bool ScriptedPrompt::take(Kind kind, const QString &caption, const QString &text, QString *answer)
{
    m_shown.append({kind, caption, text});
    if (m_queue.isEmpty()) {
        m_failures
            << QStringLiteral("unexpected %1 [%2] \"%3\"").arg(QLatin1String(KindName(kind)), caption, text);
        return false;
    }
    // The expectation is consumed even on a mismatch, so the expectations after it keep their
    // place.
    const Expected e = m_queue.takeFirst();
    // An empty textPart is contained in any text, so it matches every prompt of that kind.
    if (e.kind != kind || !text.contains(e.textPart)) {
        m_failures << QStringLiteral("expected %1 \"%2\", got %3 [%4] \"%5\"")
                          .arg(QLatin1String(KindName(e.kind)), e.textPart, QLatin1String(KindName(kind)),
                               caption, text);
        return false;
    }
    if (answer)
        *answer = e.answer;
    return true;
}

void ScriptedPrompt::information(const QString &caption, const QString &text)
{
    take(Kind::Information, caption, text, nullptr);
}

void ScriptedPrompt::warning(const QString &caption, const QString &text)
{
    take(Kind::Warning, caption, text, nullptr);
}

void ScriptedPrompt::error(const QString &caption, const QString &text)
{
    take(Kind::Error, caption, text, nullptr);
}

bool ScriptedPrompt::question(const QString &caption, const QString &text)
{
    QString a;
    // A failed take leaves a empty, so a wrong or unexpected question answers no.
    return take(Kind::Question, caption, text, &a) && a == QLatin1String("yes");
}

Prompt::Answer ScriptedPrompt::questionYesNoCancel(const QString &caption, const QString &text)
{
    QString a;
    if (!take(Kind::QuestionYesNoCancel, caption, text, &a))
        return Answer::Cancel;
    return a == QLatin1String("yes") ? Answer::Yes : a == QLatin1String("no") ? Answer::No : Answer::Cancel;
}

bool ScriptedPrompt::inputText(const QString &caption, const QString &label, QString &value, int)
{
    QString a;
    // A null answer, the default of expect, acts as cancel and leaves value unchanged; an empty
    // but non-null answer is accepted.
    if (!take(Kind::InputText, caption, label, &a) || a.isNull())
        return false;
    value = a;
    return true;
}

QString ScriptedPrompt::openFile(const QString &caption, const QString &filter)
{
    QString a;
    // An empty result, from a failure or an expectation without an answer, reads as a cancelled
    // dialog.
    take(Kind::OpenFile, caption, filter, &a);
    return a;
}

QString ScriptedPrompt::saveFile(const QString &caption, const QString &filter, const QString &)
{
    QString a;
    take(Kind::SaveFile, caption, filter, &a);
    return a;
}

QString ScriptedPrompt::chooseFolder(const QString &caption)
{
    QString a;
    // The caption is passed as the text too, so textPart is matched against the caption.
    take(Kind::ChooseFolder, caption, caption, &a);
    return a;
}
