#include "messaging/ui/TfrmShowContentSMS.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientCommands.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmShowContentSMS::TfrmShowContentSMS(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmShowContentSMS"));
    setWindowTitle(tr("查看/编辑附加消息内容"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("_Content"));
    layout->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    m_picture = new QPushButton(tr("图片..."), this);
    m_file = new QPushButton(tr("文件..."), this);
    m_preview = new QPushButton(tr("图片预览"), this);
    m_preview->hide();
    auto *close = new QPushButton(tr("关闭"), this);
    m_save = new QPushButton(tr("保存并关闭"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    buttons->addWidget(m_picture);
    buttons->addWidget(m_file);
    buttons->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    resize(520, 380);

    // Cutting the text changes it again, so the blocker keeps this handler from re-entering. The
    // cursor goes to the end because setPlainText moves it to the start. Example: pasting 30
    // characters into 790 keeps the first 800.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // Only what is typed is capped: details shown read-only are shown whole.
        if (m_text->isReadOnly())
            return;
        const QString t = m_text->toPlainText();
        if (t.size() > kMaxLength) {
            const QSignalBlocker block(m_text);
            m_text->setPlainText(t.left(kMaxLength));
            m_text->moveCursor(QTextCursor::End);
        }
    });
    connect(m_picture, &QPushButton::clicked, this, Guarded([this] {
                // A cancelled dialog gives an empty list, so nothing is appended.
                appendLines(QFileDialog::getOpenFileNames(this, tr("图片"), QString(),
                                                          tr("图片文件(*.JPG,*.PNG) (*.jpg *.png)")),
                            QStringLiteral("<image>"), QStringLiteral("</image>"));
            }));
    connect(m_file, &QPushButton::clicked, this, Guarded([this] {
                appendLines(
                    QFileDialog::getOpenFileNames(this, tr("文件"), QString(), tr("所有文件(*.*) (*)")),
                    QStringLiteral("<file>"), QStringLiteral("</file>"));
            }));
    connect(m_preview, &QPushButton::clicked, this, [this] {
        // Only a picture that would be sent: an absolute path to a readable file.
        const QString file = TaggedPaths(m_text->toPlainText(), QStringLiteral("image")).value(0);
        if (!file.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, Guarded([this] { _SaveClick(); }));
}

void TfrmShowContentSMS::appendLines(const QStringList &files, const QString &open, const QString &close)
{
    for (const QString &f : files)
        m_text->appendPlainText(open + QDir::toNativeSeparators(f) + close);
}

bool TfrmShowContentSMS::editExtra(RecipientCommands &recipients, int sendSmsId, const QString &name)
{
    m_recipients = &recipients;
    m_id = sendSmsId;
    setWindowTitle(tr("查看/编辑附加消息内容-") + name.trimmed());
    // Stored content longer than kMaxLength is also cut on load, so the box never opens above the
    // cap. exec blocks until the user saves or closes.
    m_text->setPlainText(recipients.extraContent(sendSmsId).left(kMaxLength));
    return exec() == QDialog::Accepted;
}

QString TfrmShowContentSMS::text() const
{
    return m_text->toPlainText();
}

void TfrmShowContentSMS::setText(const QString &text)
{
    m_text->setPlainText(text);
}

void TfrmShowContentSMS::_SaveClick()
{
    // If editExtra has set no recipients, or the user declines, the dialog stays open and nothing
    // is written.
    if (!m_recipients || !Prompt::instance().question(tr("提示"), tr("是否要保存并关闭？")))
        return;
    // The write comes before accept, so if saveExtraContent throws, accept is not reached and exec
    // does not return Accepted.
    m_recipients->saveExtraContent(m_id, m_text->toPlainText());
    accept();
}
