/*
 * A three-page wizard dialog for the payslip guide or the distribution guide: page 0 picks the
 * workbook, page 1 maps columns and layout options, and page 2 previews the composed text.
 * NextClick checks the file on every step, reads the header when leaving page 0, checks the
 * mapping and builds the preview when leaving page 1, and calls run() on page 2, accepting the
 * dialog only when it succeeds. A run goes through runGuarded, which shows the cancellable busy
 * panel and catches workbook and text errors. During the run, keepGoing reports progress and
 * returns the m_cancelled flag that the busy panel's cancel button sets. finishRun then appends
 * the extra-content keyword and shows the summary.
 */
#include "guides/ui/ExcelGuideWindow.h"

#include "guides/ui/GuideFieldPicker.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "workbook/Workbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// Pages are added in the order 0, 1, 2, the indices showPage and PreClick rely on. In payslip mode
// the type list holds only the replace entry and the style list lacks the custom style, so a style
// index there is 0 to 5.
ExcelGuideWindow::ExcelGuideWindow(GuideHooks hooks, bool payslip, QWidget *parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
    , m_payslip(payslip)
{
    resize(720, 560);
    auto *layout = new QVBoxLayout(this);
    m_banner = new QLabel(this);
    m_banner->setFixedHeight(64);
    m_banner->setScaledContents(true);
    // The banner stays hidden until setBanner gives it a non-null picture.
    m_banner->hide();
    layout->addWidget(m_banner);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    // Page 0: the workbook.
    auto *filePage = new QWidget(m_pages);
    filePage->setObjectName(QStringLiteral("_PanelSelectFile"));
    auto *fileLayout = new QVBoxLayout(filePage);
    auto *memo =
        new QLabel(payslip ? tr("本向导把Excel工作表中的每一行生成一份工资条: 每一行成为一个收信人, "
                                "该行的各列内容成为该收信人的{附加消息内容}.\n"
                                "第1行为标题行, 数据从第2行开始, 第1列为空的行结束处理.")
                           : tr("本向导按关键列把Excel工作表中的行分配给收信人: 与收信人名称相符的行, "
                                "其各列内容成为该收信人的{附加消息内容}.\n"
                                "第1行为标题行, 数据从第2行开始, 关键列为空的行结束处理."),
                   filePage);
    memo->setObjectName(QStringLiteral("_Memo"));
    memo->setWordWrap(true);
    fileLayout->addWidget(memo);
    fileLayout->addSpacing(12);
    fileLayout->addWidget(new QLabel(tr("Excel文件:"), filePage));
    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(filePage);
    m_file->setObjectName(QStringLiteral("_FileName"));
    auto *browse = new QPushButton(tr("浏览(&O)..."), filePage);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch();
    m_pages->addWidget(filePage);
    // A cancelled file dialog returns an empty name, which leaves the field as it was.
    connect(browse, &QPushButton::clicked, this, Guarded([this] {
                const QString file = Prompt::instance().openFile(
                    tr("选择Excel文件"), tr("Microsoft Office Excel 2003/2007(*.xls,*.xlsx) (*.xls *.xlsx)"));
                if (!file.isEmpty())
                    setFileName(file);
            }));

    // Page 1: the mapping.
    auto *mapPage = new QWidget(m_pages);
    mapPage->setObjectName(QStringLiteral("_PanelMapping"));
    auto *mapLayout = new QHBoxLayout(mapPage);
    auto *left = new QGridLayout;
    left->addWidget(new QLabel(tr("工作表:"), mapPage), 0, 0);
    m_sheet = new QComboBox(mapPage);
    m_sheet->setObjectName(QStringLiteral("_Sheet"));
    left->addWidget(m_sheet, 0, 1, 1, 3);
    m_keyLabel = new QLabel(payslip ? tr("收信人名称所在列:") : tr("收信人名称对应列:"), mapPage);
    left->addWidget(m_keyLabel, 1, 0);
    m_key = new QComboBox(mapPage);
    m_key->setObjectName(QStringLiteral("_ExcelColumnField"));
    left->addWidget(m_key, 1, 1, 1, 3);
    // The picker owns both column lists; m_source and m_object are its source and chosen lists,
    // and readHeader fills the chosen one.
    m_picker = new GuideFieldPicker(payslip ? tr("生成后工资条字段:") : tr("参与分配字段:"), mapPage);
    m_source = m_picker->source();
    m_object = m_picker->chosen();
    left->addWidget(m_picker, 2, 0, 1, 4);
    left->setRowStretch(2, 1);
    left->setColumnStretch(1, 1);
    mapLayout->addLayout(left, 3);

    auto *options = new QGroupBox(tr("分配设置"), mapPage);
    auto *form = new QFormLayout(options);
    m_optionsForm = form;
    m_typeLabel = new QLabel(tr("分配方式:"), options);
    m_type = new QComboBox(options);
    m_type->setObjectName(QStringLiteral("_Type"));
    m_type->addItem(tr("替换方式--替换原有的Excel内容"));
    // Index 0 is the replace mode in both guides; only distribution gets the append entry at index
    // 1.
    if (!payslip)
        m_type->addItem(tr("追加方式--向后追加新的Excel内容"));
    form->addRow(m_typeLabel, m_type);
    m_style = new QComboBox(options);
    m_style->setObjectName(QStringLiteral("_FormatStyle"));
    m_style->addItems({tr("标题:数据"), tr("<标题>:数据"), tr("[标题]:数据"), tr("标题数据"), tr("数据(列)"),
                       tr("数据(行)")});
    if (!payslip)
        m_style->addItem(tr("自定义样式"));
    form->addRow(tr("样式:"), m_style);
    m_separator = new QComboBox(options);
    m_separator->setObjectName(QStringLiteral("_FormatStyleStr"));
    m_separator->setEditable(true);
    // The separator is editable, so any typed text is taken as is by fieldOptions.
    m_separator->addItems({QStringLiteral(";"), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("#"),
                           tr("<换行>"), QStringLiteral("<BR>")});
    form->addRow(tr("分隔符:"), m_separator);
    auto *digitsRow = new QHBoxLayout;
    m_digitsBox = new QCheckBox(tr("值为数值时,保留小数:"), options);
    m_digitsBox->setObjectName(QStringLiteral("_chkdigitcount"));
    m_digits = new QSpinBox(options);
    m_digits->setObjectName(QStringLiteral("_digitcount"));
    // The range 0-6 and the default 2 bound FieldOptions.digits; the spin box is enabled only
    // while its check box is checked (the toggled connection below).
    m_digits->setRange(0, 6);
    m_digits->setValue(2);
    m_digits->setEnabled(false);
    digitsRow->addWidget(m_digitsBox);
    digitsRow->addWidget(m_digits);
    digitsRow->addStretch();
    form->addRow(digitsRow);
    m_zero = new QCheckBox(tr("去除值为空或零字段"), options);
    m_zero->setObjectName(QStringLiteral("_chkZero"));
    form->addRow(m_zero);
    m_again = new QCheckBox(tr("再发一份: 已发送过(或发送失败)的成员也再加一行"), options);
    m_again->setObjectName(QStringLiteral("_chkAgain"));
    m_again->setToolTip(tr("不勾选时, 本方案中已有收信人(已发送、发送失败或结果未知)的成员不再添加, "
                           "完成时列出; 未发送过的收信人由本次内容替换."));
    form->addRow(m_again);
    mapLayout->addWidget(options, 2);
    connect(m_digitsBox, &QCheckBox::toggled, m_digits, &QWidget::setEnabled);
    m_pages->addWidget(mapPage);

    // Page 2: the preview.
    auto *previewPage = new QWidget(m_pages);
    previewPage->setObjectName(QStringLiteral("_PanelPreview"));
    auto *previewLayout = new QVBoxLayout(previewPage);
    previewLayout->addWidget(new QLabel(tr("预览 (第2行的数据):"), previewPage));
    m_preview = new QPlainTextEdit(previewPage);
    m_preview->setObjectName(QStringLiteral("_SMSText"));
    m_preview->setReadOnly(true);
    previewLayout->addWidget(m_preview, 1);
    m_pages->addWidget(previewPage);

    // The busy panel of opening and running.
    m_busy = new QWidget(this);
    auto *busyLayout = new QHBoxLayout(m_busy);
    m_tip = new QLabel(m_busy);
    m_tip->setObjectName(QStringLiteral("_Tip"));
    m_progress = new QProgressBar(m_busy);
    m_busyCancel = new QPushButton(tr("取消"), m_busy);
    busyLayout->addWidget(m_tip, 1);
    busyLayout->addWidget(m_progress, 1);
    busyLayout->addWidget(m_busyCancel);
    m_busy->hide();
    layout->addWidget(m_busy);
    // Cancelling here sets m_cancelled, which the run sees on its next keepGoing call.
    connect(m_busyCancel, &QPushButton::clicked, this, Guarded([this] { CancelRunClick(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pre = new QPushButton(tr("上一步(&B)"), this);
    m_pre->setObjectName(QStringLiteral("_Pre"));
    m_next = new QPushButton(tr("下一步(&N)"), this);
    m_next->setObjectName(QStringLiteral("_Next"));
    m_cancel = new QPushButton(tr("取消(&C)"), this);
    m_cancel->setObjectName(QStringLiteral("_Cancel"));
    buttons->addWidget(m_pre);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_pre, &QPushButton::clicked, this, Guarded([this] { PreClick(); }));
    connect(m_next, &QPushButton::clicked, this, Guarded([this] { NextClick(); }));
    // Outside a run, Cancel rejects the dialog directly; during a run setButtonsEnabled(false)
    // disables it.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExcelGuideWindow::setBanner(const QPixmap &picture)
{
    m_banner->setPixmap(picture);
    m_banner->setVisible(!picture.isNull());
}

void ExcelGuideWindow::setFileName(const QString &file)
{
    m_file->setText(file);
    m_file->setToolTip(file);
}

void ExcelGuideWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

// The separator defaults to "<换行>" (index 4) for payslips and ";" for distribution. The sheet, key
// and column lists are not cleared here; readHeader rebuilds them on the next read.
void ExcelGuideWindow::reset()
{
    m_file->clear();
    m_separator->setCurrentIndex(m_payslip ? 4 : 0);
    m_style->setCurrentIndex(0);
    m_type->setCurrentIndex(0);
    m_again->setChecked(false);
    m_cancelled = false;
    hideBusy();
    setButtonsEnabled(true);
    showPage(0);
}

void ExcelGuideWindow::showPage(int page)
{
    m_page = page;
    m_pages->setCurrentIndex(page);
    m_pre->setEnabled(page > 0);
    // Only page 0's label carries the &N accelerator; page 2 shows "完成".
    m_next->setText(page == 2 ? tr("完成") : page == 1 ? tr("下一步") : tr("下一步(&N)"));
}

void ExcelGuideWindow::PreClick()
{
    // Back goes from 2 to 1 and from 1 to 0; showPage disables it on page 0.
    showPage(m_page == 2 ? 1 : 0);
}

// The name must be an existing regular file whose suffix is xls or xlsx in any case, so "a.Xlsx"
// passes and "a.csv" fails. Because NextClick calls this on every page, a file removed after page
// 0 also stops later steps.
bool ExcelGuideWindow::checkFile()
{
    Prompt &prompt = Prompt::instance();
    const QFileInfo info(m_file->text());
    if (m_file->text().isEmpty() || !info.isFile()) {
        prompt.warning(tr("提示"), tr("未找到文件."));
        m_file->setFocus();
        return false;
    }
    const QString ext = info.suffix().toUpper();
    if (ext != QLatin1String("XLS") && ext != QLatin1String("XLSX")) {
        prompt.warning(tr("提示"), tr("非Excel格式文件."));
        m_file->setFocus();
        return false;
    }
    return true;
}

std::unique_ptr<Workbook> ExcelGuideWindow::openBook()
{
    return Workbook::open(m_file->text(), Workbook::limitsFrom(m_hooks.db));
}

// The workbook lives only inside the try block; only the header is kept after it closes. An open
// failure hides the busy panel and reports the error, returning false so the page does not change.
bool ExcelGuideWindow::readHeader()
{
    showBusy(tr("正在打开文件..."), false);
    try {
        const auto book = openBook();
        m_header = ExcelGuide::ReadHeader(*book);
    } catch (const WorkbookError &e) {
        hideBusy();
        Prompt::instance().error(tr("打开Excel错误"),
                                 tr("无法打开Xls文件，请检查是否已经安装Excell软件.信息:")
                                     + ExcelErrorText(e.message()));
        return false;
    }
    hideBusy();
    // When acceptHeader refuses, the previous lists are left untouched.
    if (!acceptHeader())
        return false;
    m_key->clear();
    m_picker->clear();
    m_sheet->clear();
    // Only the active sheet's name is offered, since the header comes from that sheet.
    m_sheet->addItem(m_header.sheetName);
    for (int c = 1; c <= m_header.titles.size(); ++c) {
        // Each entry stores its 1-based column number as data; a hidden column gets a " (隐藏列)"
        // suffix on both the key and the chosen list.
        const QString text = entryText(c, m_header.titles[c - 1])
            + (m_header.hidden.value(c - 1) ? tr(" (隐藏列)") : QString());
        m_key->addItem(text, c);
        auto *item = new QListWidgetItem(text, m_object);
        item->setData(Qt::UserRole, c);
    }
    // The key defaults to column 1; with no titles it becomes -1, for which keyColumnNumber
    // returns 0.
    m_key->setCurrentIndex(m_key->count() > 0 ? 0 : -1);
    return true;
}

void ExcelGuideWindow::NextClick()
{
    if (!checkFile())
        return;
    if (m_page == 0) {
        if (readHeader())
            showPage(1);
        return;
    }
    if (m_page == 1) {
        if (!checkMapping())
            return;
        m_preview->setPlainText(preview());
        showPage(2);
        return;
    }
    // On page 2 the dialog closes only when run() reports success; otherwise it stays for another
    // try.
    if (run())
        accept();
}

QString ExcelGuideWindow::preview() const
{
    return ExcelGuide::PreviewText(m_header, chosenColumns(), fieldOptions());
}

// The flag makes the run stop at its next keepGoing call, and finishRun then shows nothing because
// the dialog is already rejected.
void ExcelGuideWindow::CancelRunClick()
{
    m_cancelled = true;
    setButtonsEnabled(true);
    hideBusy();
    reject();
}

QString ExcelGuideWindow::previewText() const
{
    return m_preview->toPlainText();
}

ExcelGuide::FieldOptions ExcelGuideWindow::fieldOptions() const
{
    ExcelGuide::FieldOptions o;
    o.style = m_style->currentIndex();
    o.separator = m_separator->currentText();
    o.dropZero = m_zero->isChecked();
    o.fixDigits = m_digitsBox->isChecked();
    o.digits = m_digits->value();
    return o;
}

QList<int> ExcelGuideWindow::chosenColumns() const
{
    return m_picker->chosenColumns();
}

int ExcelGuideWindow::keyColumnNumber() const
{
    return m_key->currentIndex() < 0 ? 0 : m_key->currentData().toInt();
}

void ExcelGuideWindow::showBusy(const QString &text, bool cancellable)
{
    m_tip->setText(text);
    m_progress->setValue(0);
    m_progress->setVisible(cancellable);
    m_busyCancel->setVisible(cancellable);
    m_busy->show();
    // User input is excluded so the panel can paint without letting clicks reach the dialog while
    // it opens.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ExcelGuideWindow::hideBusy()
{
    m_busy->hide();
}

void ExcelGuideWindow::setButtonsEnabled(bool on)
{
    m_pre->setEnabled(on && m_page > 0);
    m_next->setEnabled(on);
    m_cancel->setEnabled(on);
}

bool ExcelGuideWindow::keepGoing(int done, int total, const QString &label)
{
    if (!label.isEmpty())
        m_tip->setText(label);
    // Progress is a rounded percentage, so 1 of 3 shows 33 and a total of 0 shows 0. Unlike
    // showBusy, this processes user input, which lets the busy panel's cancel button be pressed.
    m_progress->setValue(total > 0 ? qRound(done * 100.0 / total) : 0);
    QApplication::processEvents();
    return !m_cancelled;
}

// Clears the cancel flag and lets the host leave its preview before the busy panel is shown and
// the buttons disabled.
bool ExcelGuideWindow::runGuarded(const QString &busyText, const std::function<void()> &work)
{
    m_cancelled = false;
    if (m_hooks.leavePreview)
        m_hooks.leavePreview();
    showBusy(busyText, true);
    setButtonsEnabled(false);
    QString failure;
    try {
        work();
    } catch (const WorkbookError &e) {
        failure = ExcelErrorText(e.message());
    } catch (const TextError &e) {
        failure = e.text();
    }
    // What was written before a failure or a cancel stays, so the lists show it either way.
    if (m_hooks.reloadRecipients)
        m_hooks.reloadRecipients();
    // Only a failure hides the panel and re-enables the buttons here. A cancel also returns true,
    // as it throws nothing, and finishRun then returns early.
    if (!failure.isEmpty()) {
        hideBusy();
        setButtonsEnabled(true);
        Prompt::instance().error(tr("错误"), failure);
        return false;
    }
    return true;
}

// Does nothing after a cancel. Otherwise it appends the keyword to the project's message,
// reloading the message only when it was changed. The summary joins, with blank lines between
// them, the done text, the keyword refusal, the stop text and the refused heading followed by one
// line per refused row.
void ExcelGuideWindow::finishRun(const QString &done, const QStringList &refused,
                                 const QString &refusedHeading, const QString &stop)
{
    if (m_cancelled)
        return;
    hideBusy();
    setButtonsEnabled(true);
    const ExcelGuide::KeywordAppend keyword = ExcelGuide::AppendExtraKeyword(m_hooks.db, m_hooks.project());
    if (keyword.appended && m_hooks.reloadMessage)
        m_hooks.reloadMessage();
    QString text = done;
    if (!keyword.refusal.isEmpty())
        text += QStringLiteral("\r\n\r\n") + keyword.refusal;
    if (!stop.isEmpty())
        text += QStringLiteral("\r\n\r\n") + stop;
    if (!refused.isEmpty())
        text += QStringLiteral("\r\n\r\n") + refusedHeading + QStringLiteral("\r\n")
            + refused.join(QStringLiteral("\r\n"));
    Prompt::instance().information(tr("提示"), text);
}

// With "再发一份" unchecked no question is asked; checked, the user's answer decides.
bool ExcelGuideWindow::againConfirmed()
{
    if (!m_again->isChecked())
        return true;
    return Prompt::instance().question(
        tr("提示"),
        tr("已勾选\"再发一份\": 本方案中已发送过(或发送失败、结果未知)的成员将再添加一行收信人, "
           "发送时会再收到一份.\r\n\r\n确定要再发一份吗?"));
}

bool ExcelGuideWindow::again() const
{
    return m_again->isChecked();
}

// Skipped recipients are listed in the same format as refused rows.
QStringList ExcelGuideWindow::skippedLines(const QList<ExcelGuide::RefusedRow> &skipped)
{
    return ExcelGuide::RefusedLines(skipped);
}

// The column-moving clicks all pass straight to the picker.
void ExcelGuideWindow::LToRClick()
{
    m_picker->LToRClick();
}

void ExcelGuideWindow::RToLClick()
{
    m_picker->RToLClick();
}

void ExcelGuideWindow::LToRAllClick()
{
    m_picker->LToRAllClick();
}

void ExcelGuideWindow::RToLAllClick()
{
    m_picker->RToLAllClick();
}

void ExcelGuideWindow::UpClick()
{
    m_picker->UpClick();
}

void ExcelGuideWindow::DownClick()
{
    m_picker->DownClick();
}
