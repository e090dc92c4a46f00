#pragma once

#include "data/Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers prompts from a queue and records every one. A prompt nobody expected, or one whose
// kind or text differs from what was expected, is a failure; so are answers left unused when it
// is destroyed, which fails the running test.
class ScriptedPrompt : public Prompt
{
public:
    enum class Kind {
        Information,
        Warning,
        Error,
        Question,
        QuestionYesNoCancel,
        InputText,
        OpenFile,
        SaveFile,
        ChooseFolder
    };

    struct Shown
    {
        Kind kind;
        QString caption;
        QString text;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // Expect a prompt of this kind whose text contains textPart (empty: any text).
    ScriptedPrompt &expect(Kind kind, const QString &textPart = QString(), const QString &answer = QString());
    ScriptedPrompt &expectQuestion(const QString &textPart, bool yes);
    ScriptedPrompt &expectYesNoCancel(const QString &textPart, Answer answer);

    const QList<Shown> &shown() const { return m_shown; }
    QStringList failures() const { return m_failures; }
    int pending() const { return int(m_queue.size()); }
    // Every expectation consumed and nothing unexpected shown.
    bool done() const { return m_queue.isEmpty() && m_failures.isEmpty(); }
    QString report() const;
    // Drops what is queued and what failed (a test that checks the failures themselves).
    void forgive();

    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    Answer questionYesNoCancel(const QString &caption, const QString &text) override;
    bool inputText(const QString &caption, const QString &label, QString &value, int maxLength = 0) override;
    QString openFile(const QString &caption, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &suggestedName) override;
    QString chooseFolder(const QString &caption) override;

private:
    struct Expected
    {
        Kind kind;
        QString textPart;
        QString answer;
    };
    // The answer of the next expectation, or nullopt-like empty with a failure recorded.
    bool take(Kind kind, const QString &caption, const QString &text, QString *answer);

    QList<Expected> m_queue;
    QList<Shown> m_shown;
    QStringList m_failures;
    Prompt *m_previous = nullptr;
};
