#include "guides/ui/ExcelGuideWindow.h"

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
    auto *sourceLabel = new QLabel(tr("Excel字段:"), mapPage);
    sourceLabel->setObjectName(QStringLiteral("_LabelSource"));
    left->addWidget(sourceLabel, 2, 0, 1, 2);
    auto *objectLabel = new QLabel(payslip ? tr("生成后工资条字段:") : tr("参与分配字段:"), mapPage);
    objectLabel->setObjectName(QStringLiteral("_LabelObject"));
    left->addWidget(objectLabel, 2, 3);
    m_source = new QListWidget(mapPage);
    m_source->setObjectName(QStringLiteral("_ExcelSourceField"));
    m_object = new QListWidget(mapPage);
    m_object->setObjectName(QStringLiteral("_ObjectField"));
    left->addWidget(m_source, 3, 0, 1, 2);
    auto *moves = new QVBoxLayout;
    const auto button = [&](const char *name, const QString &text, void (ExcelGuideWindow::*slot)()) {
        auto *b = new QPushButton(text, mapPage);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(44);
        connect(b, &QPushButton::clicked, this, Guarded([this, slot] { (this->*slot)(); }));
        moves->addWidget(b);
    };
    moves->addStretch();
    button("_LToR", QStringLiteral(">"), &ExcelGuideWindow::LToRClick);
    button("_LToRAll", QStringLiteral(">>"), &ExcelGuideWindow::LToRAllClick);
    button("_RToL", QStringLiteral("<"), &ExcelGuideWindow::RToLClick);
    button("_RToLAll", QStringLiteral("<<"), &ExcelGuideWindow::RToLAllClick);
    moves->addSpacing(12);
    button("_Up", tr("上移"), &ExcelGuideWindow::UpClick);
    button("_Down", tr("下移"), &ExcelGuideWindow::DownClick);
    moves->addStretch();
    left->addLayout(moves, 3, 2);
    left->addWidget(m_object, 3, 3);
    left->setColumnStretch(1, 1);
    left->setColumnStretch(3, 1);
    mapLayout->addLayout(left, 3);
    connect(m_source, &QListWidget::itemDoubleClicked, this, Guarded([this] { LToRClick(); }));
    connect(m_object, &QListWidget::itemDoubleClicked, this, Guarded([this] { RToLClick(); }));

    auto *options = new QGroupBox(tr("分配设置"), mapPage);
    auto *form = new QFormLayout(options);
    m_optionsForm = form;
    m_typeLabel = new QLabel(tr("分配方式:"), options);
    m_type = new QComboBox(options);
    m_type->setObjectName(QStringLiteral("_Type"));
    m_type->addItem(tr("替换方式--替换原有的Excel内容"));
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
    m_separator->addItems({QStringLiteral(";"), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("#"),
                           tr("<换行>"), QStringLiteral("<BR>")});
    form->addRow(tr("分隔符:"), m_separator);
    auto *digitsRow = new QHBoxLayout;
    m_digitsBox = new QCheckBox(tr("值为数值时,保留小数:"), options);
    m_digitsBox->setObjectName(QStringLiteral("_chkdigitcount"));
    m_digits = new QSpinBox(options);
    m_digits->setObjectName(QStringLiteral("_digitcount"));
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

void ExcelGuideWindow::reset()
{
    m_file->clear();
    m_separator->setCurrentIndex(m_payslip ? 4 : 0);
    m_style->setCurrentIndex(0);
    m_type->setCurrentIndex(0);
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
    m_next->setText(page == 2 ? tr("完成") : page == 1 ? tr("下一步") : tr("下一步(&N)"));
}

void ExcelGuideWindow::PreClick()
{
    showPage(m_page == 2 ? 1 : 0);
}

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
    if (!acceptHeader())
        return false;
    m_key->clear();
    m_source->clear();
    m_object->clear();
    m_sheet->clear();
    m_sheet->addItem(m_header.sheetName);
    for (int c = 1; c <= m_header.titles.size(); ++c) {
        const QString text = entryText(c, m_header.titles[c - 1])
            + (m_header.hidden.value(c - 1) ? tr(" (隐藏列)") : QString());
        m_key->addItem(text, c);
        auto *item = new QListWidgetItem(text, m_object);
        item->setData(Qt::UserRole, c);
    }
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
    if (run())
        accept();
}

QString ExcelGuideWindow::preview() const
{
    return ExcelGuide::PreviewText(m_header, chosenColumns(), fieldOptions());
}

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
    QList<int> columns;
    for (int i = 0; i < m_object->count(); ++i)
        columns << m_object->item(i)->data(Qt::UserRole).toInt();
    return columns;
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
    m_progress->setValue(total > 0 ? qRound(done * 100.0 / total) : 0);
    QApplication::processEvents();
    return !m_cancelled;
}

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
    if (!failure.isEmpty()) {
        hideBusy();
        setButtonsEnabled(true);
        Prompt::instance().error(tr("错误"), failure);
        return false;
    }
    return true;
}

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

void ExcelGuideWindow::moveSelected(QListWidget *from, QListWidget *to)
{
    const int row = from->currentRow();
    if (row < 0)
        return;
    to->addItem(from->takeItem(row));
}

void ExcelGuideWindow::moveAll(QListWidget *from, QListWidget *to)
{
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
}

void ExcelGuideWindow::LToRClick()
{
    moveSelected(m_source, m_object);
}

void ExcelGuideWindow::RToLClick()
{
    moveSelected(m_object, m_source);
}

void ExcelGuideWindow::LToRAllClick()
{
    moveAll(m_source, m_object);
}

void ExcelGuideWindow::RToLAllClick()
{
    moveAll(m_object, m_source);
}

void ExcelGuideWindow::swap(int delta)
{
    const int row = m_object->currentRow();
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= m_object->count())
        return;
    QListWidgetItem *item = m_object->takeItem(row);
    m_object->insertItem(to, item);
    m_object->setCurrentRow(to);
}

void ExcelGuideWindow::UpClick()
{
    swap(-1);
}

void ExcelGuideWindow::DownClick()
{
    swap(1);
}

// The content-distribution guide.

TfrmExcelGuide_SMS::TfrmExcelGuide_SMS(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), false, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuide_SMS"));
    setWindowTitle(tr("Excel-内容分配向导"));
    QWidget *box = m_type->parentWidget();
    m_if = new QComboBox(box);
    m_if->setObjectName(QStringLiteral("_IF"));
    m_if->addItems({tr("等于"), tr("包含"), tr("不包含"), tr("包含(反向)"), tr("不包含(反向)")});
    m_optionsForm->insertRow(0, tr("匹配:"), m_if);
    m_fromSource = new QComboBox(box);
    m_fromSource->setObjectName(QStringLiteral("_FromSource"));
    m_fromSource->addItems({tr("待发列表"), tr("成员列表")});
    m_optionsForm->insertRow(1, tr("来源:"), m_fromSource);
    m_type2Label = new QLabel(tr("限定"), box);
    m_type2 = new QComboBox(box);
    m_type2->setObjectName(QStringLiteral("_type2"));
    m_optionsForm->insertRow(2, m_type2Label, m_type2);
    connect(m_fromSource, &QComboBox::currentIndexChanged, this, Guarded([this] { sourceChanged(); }));
    m_fromSource->setCurrentIndex(1);
    sourceChanged();
    reset();
}

void TfrmExcelGuide_SMS::sourceChanged()
{
    m_type2->clear();
    if (m_fromSource->currentIndex() == 1) {
        m_type2Label->setText(tr("限定"));
        m_type2->addItems({tr("成员"), tr("部门"), tr("所有")});
    } else {
        m_type2Label->setText(tr("方式"));
        m_type2->addItem(tr("默认"));
    }
    m_type2->setCurrentIndex(0);
}

QString TfrmExcelGuide_SMS::entryText(int, const QString &title) const
{
    return title;
}

bool TfrmExcelGuide_SMS::checkMapping()
{
    Prompt &prompt = Prompt::instance();
    if (m_object->count() == 0) {
        prompt.warning(tr("Excel-内容分配向导"), tr("参与分配字段 未选择"));
        return false;
    }
    if (m_fromSource->currentIndex() == 0) {
        const int project = m_hooks.project();
        if (ExcelGuide::PendingCount(m_hooks.db, project) == 0) {
            prompt.warning(tr("提示"), tr("请先在<待发列表>中添加收信人"));
            m_fromSource->setFocus();
            return false;
        }
        const QString duplicate = ExcelGuide::DuplicatePendingName(m_hooks.db, project);
        if (!duplicate.isEmpty()) {
            prompt.warning(tr("提示"), tr("<待发列表>存在重复收信人:") + duplicate);
            return false;
        }
    } else if (m_hooks.memberCount && m_hooks.memberCount() == 0) {
        prompt.warning(tr("提示"), tr("成员列表中无任何成员，请刷新或获取成员."));
        return false;
    }
    return true;
}

bool TfrmExcelGuide_SMS::run()
{
    if (!Prompt::instance().question(tr("提示"), tr("是否开始对Excel文件的内容进行分配?")))
        return false;
    ExcelGuide::DistributionOptions o;
    o.keyColumn = keyColumnNumber();
    o.columns = chosenColumns();
    o.fields = fieldOptions();
    o.rule = m_if->currentIndex();
    o.source = m_fromSource->currentIndex();
    o.restriction = m_type2->currentIndex();
    o.append = m_type->currentIndex() == 1;
    const bool ran = runGuarded(tr("正在分配Excel内容..."), [&] {
        if (o.source == 1 && m_hooks.storeMembers) {
            const QString error = m_hooks.storeMembers();
            if (!error.isEmpty())
                throw TextError(tr("出错：成员处理失败,请刷新后重试.\r\nInfo:") + error);
        }
        const auto book = openBook();
        m_result = ExcelGuide::Distribute(
            *book, o, m_hooks.db, m_hooks.project(), m_hooks.corpId(), [this](int done, int total) {
                return keepGoing(done, total, tr("对比数据: %1/%2").arg(done).arg(total));
            });
    });
    if (!ran)
        return false;
    finishRun(tr("已完成Excel文件内容的分配，请确认.\r\n如需调整{附加消息内容}在消息正文的位置，"
                 "请至消息改变关键字：{消息附加内容}　位置即可"),
              ExcelGuide::RefusedLines(m_result.refused), tr("以下收信人或行未分配:"),
              ExcelGuide::StopText(m_result.stopRow, keyColumnNumber(), m_result.rowsAfterStop));
    return true;
}

// The payslip guide.

TfrmExcelGuide_SMS_Pay::TfrmExcelGuide_SMS_Pay(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), true, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuide_SMS_Pay"));
    setWindowTitle(tr("Excel-工资条处理向导"));
    reset();
}

QString TfrmExcelGuide_SMS_Pay::entryText(int column, const QString &title) const
{
    return tr("第") + QString::number(column) + tr("列.") + title;
}

bool TfrmExcelGuide_SMS_Pay::checkMapping()
{
    Prompt &prompt = Prompt::instance();
    if (m_object->count() == 0) {
        prompt.warning(tr("提示"), tr("\"生成后工资条字段\" 未选择"));
        return false;
    }
    if (m_key->currentIndex() < 0) {
        prompt.warning(tr("提示"), tr("选择\"收信人名称所在列\"."));
        m_key->setFocus();
        return false;
    }
    showBusy(tr("正在检查收信人..."), false);
    int errors = 0;
    QStringList empty;
    try {
        empty = ExcelGuide::CheckNames(*openBook(), keyColumnNumber(), &errors);
    } catch (const WorkbookError &e) {
        hideBusy();
        prompt.error(tr("错误"), ExcelErrorText(e.message()));
        return false;
    }
    hideBusy();
    if (errors > 0) {
        prompt.warning(tr("提示"),
                       tr("检查出Excel文件中,收信人名称有误.请确认定义的<收信人名称所在列>是否正确.\r\n"
                          "以下是部分有错的内容:")
                           + QStringLiteral("\r\n") + empty.join(QStringLiteral("\r\n")));
        return false;
    }
    return true;
}

bool TfrmExcelGuide_SMS_Pay::run()
{
    if (!Prompt::instance().question(tr("提示"), tr("是否开始处理?")))
        return false;
    const bool ran = runGuarded(tr("正在处理Excel文件..."), [&] {
        const auto book = openBook();
        m_plan = ExcelGuide::PlanPayslips(*book, keyColumnNumber(), chosenColumns(), fieldOptions(),
                                          m_hooks.db, m_hooks.corpId());
        const int total = int(m_plan.slips.size());
        m_written = ExcelGuide::WritePayslips(m_hooks.db, m_hooks.project(), m_plan.slips, [&](int n) {
            const int ordinal = n < total ? m_plan.slips[n].row - 1 : n;
            return keepGoing(n, total, tr("正在处理中...\r\n(第%1份工资条)").arg(ordinal));
        });
    });
    if (!ran)
        return false;
    finishRun(
        tr("完成处理，请确认.\r\n如需调整附加消息内容在消息正文的位置，请至短信改变关键字：{消息附加内容}"
           "　位置即可"),
        ExcelGuide::RefusedLines(m_plan.refused), tr("以下%1行未生成工资条:").arg(m_plan.refused.size()),
        ExcelGuide::StopText(m_plan.stopRow, 1, m_plan.rowsAfterStop));
    return true;
}
