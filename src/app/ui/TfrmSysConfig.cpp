/*
 * Shows a settings dialog with a list on the left that picks pages of a stacked widget; the
 * general page is built in code from line edits, spin boxes, check boxes and a language combo,
 * each kept in a map keyed by its setting number. Every time the dialog is shown, the stored text
 * of every mapped setting is loaded into its field. OK turns the fields back into text by setting
 * number and hands them to UserSettings::store. If a value is refused, the dialog warns, goes back
 * to the first list row and focuses the refused field, found through the object name
 * "setting<number>" that each field builder sets.
 */
#include "app/ui/TfrmSysConfig.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "data/UserSettings.h"

#include "ui_TfrmSysConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The settings the page shows, in its order.
const int kAddresses[] = {SettingNo::WeComApiBase,       SettingNo::PictureHostAddress,
                          SettingNo::ApiCaFile,          SettingNo::ArticleDisplayAddress,
                          SettingNo::ArticleHostAddress, SettingNo::GreetingSourceAddress};
} // namespace

TfrmSysConfig::TfrmSysConfig(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSysConfig>())
{
    ui->setupUi(this);
    resize(736, 509);
    // One width per column, for the first four columns of the sync list.
    const int widths[] = {75, 220, 80, 106};
    for (int i = 0; i < 4; ++i)
        ui->_SyncList->setColumnWidth(i, widths[i]);
    buildGeneralPage();
    // The list row drives the page index, so row 0 shows the first page.
    connect(ui->_List, &QListWidget::currentRowChanged, ui->_Pages, &QStackedWidget::setCurrentIndex);
    ui->_List->setCurrentRow(0);
    connect(ui->_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK goes through _OKClick, which accepts only after a successful store; Cancel rejects
    // directly with no check.
    connect(ui->_OK, &QPushButton::clicked, this, Guarded([this] { _OKClick(); }));
}

TfrmSysConfig::~TfrmSysConfig() = default;

void TfrmSysConfig::buildGeneralPage()
{
    // The form sits in a widget that resizes with a frameless scroll area, which fills the general
    // page without margins.
    auto *outer = new QVBoxLayout(ui->_PageGeneral);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(ui->_PageGeneral);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *page = new QWidget(scroll);
    auto *form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    scroll->setWidget(page);

    for (int nm : kAddresses) {
        const UserSettings::Entry e = UserSettings::find(nm);
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("setting%1").arg(nm));
        edit->setClearButtonEnabled(true);
        m_texts.insert(nm, edit);
        // Non-file settings get only a hint in the empty field. File settings also get a browse
        // button on the same row, and the edit takes all the spare width.
        if (e.kind != UserSettings::Kind::File) {
            edit->setPlaceholderText(nm == SettingNo::WeComApiBase
                                         ? QStringLiteral("https://qyapi.weixin.qq.com")
                                         : QStringLiteral("http://"));
            form->addRow(e.caption + QLatin1Char(':'), edit);
            continue;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *browse = new QPushButton(tr("浏览..."), page);
        browse->setObjectName(QStringLiteral("browse%1").arg(nm));
        connect(browse, &QPushButton::clicked, this, Guarded([edit] {
                    const QString file = Prompt::instance().openFile(
                        tr("选择CA证书文件"), tr("证书文件 (*.pem *.crt);;所有文件 (*)"));
                    // An empty result, as from a cancelled file dialog, leaves the current text
                    // untouched.
                    if (!file.isEmpty())
                        edit->setText(file);
                }));
        row->addWidget(browse);
        form->addRow(e.caption + QLatin1Char(':'), row);
    }

    // A number box with special text gets one extra value below the entry's minimum, and that
    // bottom value shows the text. For example, a range of 1..100 becomes 0..100, and values()
    // writes 0 as an empty string.
    const auto number = [&](int nm, const QString &special) {
        const UserSettings::Entry e = UserSettings::find(nm);
        auto *spin = new QSpinBox(page);
        spin->setObjectName(QStringLiteral("setting%1").arg(nm));
        // A special value (below the range) stands for "empty": the setting is not used.
        spin->setRange(special.isEmpty() ? e.minValue : e.minValue - 1, e.maxValue);
        spin->setSpecialValueText(special);
        spin->setMinimumWidth(120);
        spin->setMaximumWidth(220);
        m_numbers.insert(nm, spin);
        return spin;
    };
    const auto flag = [&](int nm) {
        auto *box = new QCheckBox(UserSettings::find(nm).caption, page);
        box->setObjectName(QStringLiteral("setting%1").arg(nm));
        m_flags.insert(nm, box);
        return box;
    };

    auto *pace = number(SettingNo::PaceMs, QString());
    form->addRow(UserSettings::find(SettingNo::PaceMs).caption + QLatin1Char(':'), pace);
    auto *duplicates = new QHBoxLayout;
    QCheckBox *check = flag(SettingNo::DuplicateCheck);
    QSpinBox *interval = number(SettingNo::DuplicateInterval, QString());
    interval->setSuffix(tr(" 秒"));
    duplicates->addWidget(check);
    duplicates->addWidget(interval);
    duplicates->addStretch();
    // The interval box follows the check box, but toggled fires only on a change, so load() sets
    // the interval's state once more.
    connect(check, &QCheckBox::toggled, interval, &QWidget::setEnabled);
    form->addRow(QString(), duplicates);
    form->addRow(UserSettings::find(SettingNo::SeatLimit).caption + QLatin1Char(':'),
                 number(SettingNo::SeatLimit, tr("不检查")));
    form->addRow(QString(), flag(SettingNo::BatchSend));

    // The language takes effect at the next start: the windows are built in it.
    auto *language = new QComboBox(page);
    language->setObjectName(QStringLiteral("setting%1").arg(SettingNo::Language));
    // The stored value is the item index, so this order fixes the meaning: 0 follows the system, 1
    // is Chinese, 2 is English.
    language->addItems({tr("跟随系统"), tr("中文"), QStringLiteral("English")});
    m_choices.insert(SettingNo::Language, language);
    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(language);
    languageRow->addWidget(new QLabel(tr("(重新启动后生效)"), page));
    languageRow->addStretch();
    form->addRow(tr("界面语言:"), languageRow);

    // The page is as wide as its labels in the language shown (English ones are longer): the
    // dialog makes room rather than hiding the fields' right ends behind a sideways scroll.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width is the form's preferred width plus the vertical scroll bar's width, so a
    // vertical bar never covers the fields.
    scroll->setMinimumWidth(page->minimumSizeHint().width()
                            + scroll->verticalScrollBar()->sizeHint().width());
}

void TfrmSysConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading on every show means reopening the dialog shows the stored values, not edits left
    // from a cancelled visit.
    RunGuarded([this] { load(); });
}

void TfrmSysConfig::load()
{
    // The keys of all four maps are read in one load call.
    QList<int> numbers = m_texts.keys() + m_numbers.keys() + m_flags.keys() + m_choices.keys();
    const QMap<int, QString> v = UserSettings::load(numbers);
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        it.value()->setText(v.value(it.key()));
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        bool ok = false;
        // Missing or non-numeric text falls back to the box's minimum, which for a box with
        // special text is the "empty" value.
        const int n = v.value(it.key()).trimmed().toInt(&ok);
        it.value()->setValue(ok ? n : it.value()->minimum());
    }
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        it.value()->setChecked(v.value(it.key()).trimmed() == QLatin1String("1"));
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it)
        it.value()->setCurrentIndex(qBound(0, v.value(it.key()).trimmed().toInt(), it.value()->count() - 1));
    m_numbers.value(SettingNo::DuplicateInterval)
        ->setEnabled(m_flags.value(SettingNo::DuplicateCheck)->isChecked());
}

QMap<int, QString> TfrmSysConfig::values() const
{
    QMap<int, QString> out;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        out.insert(it.key(), it.value()->text().trimmed());
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        const QSpinBox *spin = it.value();
        // A box without special text always writes its number, even at its minimum.
        const bool empty = !spin->specialValueText().isEmpty() && spin->value() == spin->minimum();
        out.insert(it.key(), empty ? QString() : QString::number(spin->value()));
    }
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        out.insert(it.key(), it.value()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it)
        out.insert(it.key(), QString::number(it.value()->currentIndex()));
    return out;
}

void TfrmSysConfig::_OKClick()
{
    int refused = 0;
    // An empty refusal means all values were stored. Otherwise `refused` holds the number of the
    // setting that was refused.
    const QString refusal = UserSettings::store(values(), &refused);
    if (!refusal.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal);
        ui->_List->setCurrentRow(0);
        // The field is found by its object name; if none matches, the warning is all the user gets
        // and the dialog stays open.
        if (QWidget *field = findChild<QWidget *>(QStringLiteral("setting%1").arg(refused)))
            field->setFocus();
        return;
    }
    accept();
}
