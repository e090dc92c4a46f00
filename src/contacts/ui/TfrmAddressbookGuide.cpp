/*
 * Runs a two-step CSV wizard for the address book on a QStackedWidget: page 0 takes the file name,
 * and for import the read charset; page 1 either maps file columns to fields (import) or picks
 * fields and an encoding (export). nextClick drives the steps: on page 0 it checks the file, and
 * for import reads it into m_table and fills the mapping tree; on page 1 it calls finishImport or
 * finishExport. In the tree, each row is one file column, and column 1's UserRole holds the mapped
 * field index or -1. m_mapping_check_guard is raised around every programmatic check change, so
 * the itemChanged handler reacts only to the user's own clicks.
 */
#include "contacts/ui/TfrmAddressbookGuide.h"

#include "contacts/AddressBookCsv.h"
#include "data/ActionGuard.h"
#include "data/Csv.h"
#include "data/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// field must be a valid index into AddressFields(); the caption is translated in the
// "AddressBookCsv" context.
QString Caption(int field)
{
    return QCoreApplication::translate("AddressBookCsv", AddressFields().at(field).caption);
}
} // namespace

// The list holds every field caption in AddressFields() order, so a row number is also the field
// index that field() returns.
TfrmFields::TfrmFields(const QString &fieldText, int preselect, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmFields"));
    setWindowTitle(tr("更改映射"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fieldText, this));
    layout->addWidget(new QLabel(tr("请选择对应字段:"), this));
    m_list = new QListWidget(this);
    for (int i = 0; i < AddressFields().size(); ++i)
        m_list->addItem(Caption(i));
    // An out-of-range preselect, such as -1, leaves no row current; NextClick then refuses until
    // the user picks one.
    if (preselect >= 0 && preselect < m_list->count())
        m_list->setCurrentRow(preselect);
    layout->addWidget(m_list);
    // Checked by default, so simply confirming both maps the column and imports it.
    m_import = new QCheckBox(tr("导入此字段"), this);
    m_import->setChecked(true);
    layout->addWidget(m_import);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("确认(&O)"), this);
    auto *cancel = new QPushButton(tr("取消(&C)"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { NextClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmFields::importIt() const
{
    return m_import->isChecked();
}

// currentRow() is -1 when nothing is selected; the dialog then stays open with m_field at -1.
void TfrmFields::NextClick()
{
    m_field = m_list->currentRow();
    if (m_field < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择对应字段"));
        return;
    }
    accept();
}

// Both pages are built in full for either direction, and the widgets the direction does not use
// are hidden rather than left uncreated, so every member pointer is set.
TfrmAddressbookGuide::TfrmAddressbookGuide(const QSqlDatabase &db, Direction direction, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_direction(direction)
{
    setObjectName(QStringLiteral("TfrmAddressbookGuide"));
    setWindowTitle(tr("导入/导出向导"));
    resize(520, 440);
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    auto *filePage = new QWidget(m_pages);
    auto *fileLayout = new QVBoxLayout(filePage);
    m_fileLabel = new QLabel(direction == Direction::Import ? tr("请选择导入的文件:") : tr("导出文件保存为:"),
                             filePage);
    m_file = new QLineEdit(filePage);
    m_file->setObjectName(QStringLiteral("_FileName"));
    auto *browse = new QPushButton(tr("浏览(&B)..."), filePage);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileLayout->addWidget(m_fileLabel);
    fileLayout->addLayout(fileRow);
    m_readCharset = new QComboBox(filePage);
    m_readCharset->setObjectName(QStringLiteral("_ReadEncoding"));
    // Each item carries its CsvCharset as int data, which is what setReadCharset finds and
    // nextClick reads back; Auto is first and so is the default.
    m_readCharset->addItem(tr("自动检测 (UTF-8 或 GB18030)"), int(CsvCharset::Auto));
    m_readCharset->addItem(QStringLiteral("UTF-8"), int(CsvCharset::Utf8));
    m_readCharset->addItem(QStringLiteral("GB18030 (GBK)"), int(CsvCharset::Gb18030));
    if (direction == Direction::Import) {
        auto *charsetRow = new QHBoxLayout;
        charsetRow->addWidget(new QLabel(tr("文件编码:"), filePage));
        charsetRow->addWidget(m_readCharset);
        charsetRow->addStretch();
        fileLayout->addLayout(charsetRow);
    } else {
        m_readCharset->hide();
    }
    fileLayout->addStretch();
    m_pages->addWidget(filePage);

    auto *listPage = new QWidget(m_pages);
    auto *listLayout = new QVBoxLayout(listPage);
    m_mapping = new QTreeWidget(listPage);
    m_mapping->setObjectName(QStringLiteral("_Mapping"));
    m_mapping->setRootIsDecorated(false);
    m_mapping->setHeaderLabels({tr("文本字段"), tr("通讯簿字段"), tr("示例 (第一条记录)")});
    m_mapping->header()->resizeSection(0, 170);
    m_mapping->header()->resizeSection(1, 179);
    m_readInfo = new QLabel(listPage);
    m_readInfo->setObjectName(QStringLiteral("_ReadInfo"));
    m_fields = new QListWidget(listPage);
    m_fields->setObjectName(QStringLiteral("_Fields"));
    // One checkable row per field, all unchecked, with the row number equal to the field index
    // that finishExport collects.
    for (int i = 0; i < AddressFields().size(); ++i) {
        auto *item = new QListWidgetItem(Caption(i), m_fields);
        item->setCheckState(Qt::Unchecked);
    }
    m_encoding = new QComboBox(listPage);
    // Index 0 is UTF-8 with BOM and 1 is GBK; setGbk and finishExport rely on this order.
    m_encoding->addItems({tr("UTF-8 (带BOM,推荐)"), tr("GBK")});
    auto *buttons = new QHBoxLayout;
    m_mapButton = new QPushButton(tr("映射(&M)..."), listPage);
    m_selectAll = new QPushButton(tr("全选(&S)"), listPage);
    m_clear = new QPushButton(tr("清空(&R)"), listPage);
    buttons->addWidget(m_mapButton);
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    if (direction == Direction::Import) {
        listLayout->addWidget(m_readInfo);
        listLayout->addWidget(m_mapping, 1);
        listLayout->addLayout(buttons);
        m_fields->hide();
        m_encoding->hide();
    } else {
        listLayout->addWidget(new QLabel(tr("请选择输出的字段"), listPage));
        listLayout->addWidget(m_fields, 1);
        auto *encodingRow = new QHBoxLayout;
        encodingRow->addWidget(new QLabel(tr("文件编码:"), listPage));
        encodingRow->addWidget(m_encoding);
        encodingRow->addStretch();
        listLayout->addLayout(encodingRow);
        m_mapping->hide();
        m_readInfo->hide();
        m_mapButton->hide();
        m_selectAll->hide();
        m_clear->hide();
    }
    m_pages->addWidget(listPage);
    layout->addWidget(m_pages, 1);
    auto *progressRow = new QHBoxLayout;
    m_progress = new QLabel(this);
    m_stopButton = new QPushButton(tr("停止导入"), this);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stopButton);
    // The progress text and stop button stay hidden until finishImport runs.
    m_progress->hide();
    m_stopButton->hide();
    layout->addLayout(progressRow);
    auto *nav = new QHBoxLayout;
    nav->addStretch();
    m_back = new QPushButton(tr("上一步(&B)"), this);
    m_next = new QPushButton(tr("下一步(&N)"), this);
    m_cancel = new QPushButton(tr("取消(&C)"), this);
    nav->addWidget(m_back);
    nav->addWidget(m_next);
    nav->addWidget(m_cancel);
    layout->addLayout(nav);

    connect(browse, &QPushButton::clicked, this, Guarded([this] {
                Prompt &prompt = Prompt::instance();
                QString f = m_direction == Direction::Import
                    ? prompt.openFile(tr("导入"), tr("CSV文件(*.csv *.txt)"))
                    : prompt.saveFile(tr("导出"), tr("CSV格式文件(*.csv)"), tr("通讯簿.csv"));
                // For export, a name lacking the extension gets it: "book" becomes "book.csv",
                // while "book.CSV" stays as is. An empty result from a cancelled file dialog
                // leaves the field untouched.
                if (m_direction == Direction::Export && !f.isEmpty()
                    && !f.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
                    f += QStringLiteral(".csv");
                if (!f.isEmpty())
                    m_file->setText(f);
            }));
    connect(m_next, &QPushButton::clicked, this, Guarded([this] { nextClick(); }));
    connect(m_back, &QPushButton::clicked, this, [this] { backClick(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_stopButton, &QPushButton::clicked, this, [this] { stopImport(); });
    connect(m_mapButton, &QPushButton::clicked, this, Guarded([this] {
                if (QTreeWidgetItem *item = m_mapping->currentItem())
                    mapRowInteractive(m_mapping->indexOfTopLevelItem(item));
            }));
    connect(m_mapping, &QTreeWidget::itemDoubleClicked, this, Guarded([this](QTreeWidgetItem *item, int) {
                mapRowInteractive(m_mapping->indexOfTopLevelItem(item));
            }));
    // itemChanged also fires for text and data changes, so only user check changes in column 0
    // pass the filter.
    connect(m_mapping, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem *item, int column) {
                // Checking a row that has no mapping yet asks for one.
                if (m_mapping_check_guard || column != 0 || item->checkState(0) != Qt::Checked
                    || item->data(1, Qt::UserRole).toInt() >= 0)
                    return;
                // byCheck makes a cancelled mapping dialog undo the check, so no row is left
                // checked without a field.
                mapRowInteractive(m_mapping->indexOfTopLevelItem(item), true);
            }));
    connect(m_selectAll, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clearAll(); });
    // The wizard always opens on the file step.
    showFileStep();
}

// Back is disabled on the first page, and Next gets its label back after page 1 set it to "完成".
void TfrmAddressbookGuide::showFileStep()
{
    m_pages->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_next->setText(tr("下一步(&N)"));
}

void TfrmAddressbookGuide::setFileName(const QString &file)
{
    m_file->setText(file);
}

void TfrmAddressbookGuide::setReadCharset(CsvCharset charset)
{
    m_readCharset->setCurrentIndex(m_readCharset->findData(int(charset)));
}

QString TfrmAddressbookGuide::readInfo() const
{
    return m_readInfo->text();
}

void TfrmAddressbookGuide::backClick()
{
    showFileStep();
}

// On page 1 this finishes. On page 0 it validates the input and, only if validation passes, moves
// to page 1 with Back enabled.
void TfrmAddressbookGuide::nextClick()
{
    Prompt &prompt = Prompt::instance();
    if (m_pages->currentIndex() == 1)
        return m_direction == Direction::Import ? finishImport() : finishExport();
    if (m_direction == Direction::Import) {
        QFile in(m_file->text());
        // Import stops with a warning on an empty name or a file that cannot be opened, and the
        // dialog stays on page 0.
        if (m_file->text().isEmpty() || !in.open(QIODevice::ReadOnly)) {
            prompt.warning(tr("提示"), tr("未找到文件."));
            m_file->setFocus();
            return;
        }
        // ReadCsv decodes with the chosen charset. On a fault, focus moves to the charset box so
        // another charset can be tried.
        const CsvTable table = ReadCsv(in.readAll(), CsvCharset(m_readCharset->currentData().toInt()));
        if (!table.ok()) {
            prompt.warning(tr("提示"), table.faultText());
            m_readCharset->setFocus();
            return;
        }
        if (table.rows.isEmpty()) {
            prompt.warning(tr("提示"), tr("文件是空的."));
            m_file->setFocus();
            return;
        }
        // m_table is replaced only after all checks pass, so a failed attempt keeps the previous
        // table and mapping.
        m_table = table;
        // What the user checks before mapping: the encoding, and the first record as it reads.
        m_readInfo->setText(tr("文件编码: %1，共 %2 条记录 (不含标题行)")
                                .arg(m_table.encodingName())
                                .arg(m_table.rows.size() - 1));
        // With only a header row, value(1) is an empty list, and each sample cell below becomes an
        // empty string.
        const QStringList sample = m_table.rows.value(1);
        // Clearing and adding checkable items fires itemChanged; without the guard, each new row
        // could open the mapping dialog.
        m_mapping_check_guard = true;
        m_mapping->clear();
        const QStringList header = m_table.rows.first();
        for (int i = 0; i < header.size(); ++i) {
            auto *item = new QTreeWidgetItem(m_mapping, {header.at(i), QString(), sample.value(i)});
            item->setCheckState(0, Qt::Unchecked);
            // -1 in column 1's UserRole marks the column as unmapped.
            item->setData(1, Qt::UserRole, -1);
        }
        m_mapping_check_guard = false;
        // A column whose header is a field's caption goes to that field, whatever its position.
        for (int i = 0; i < header.size(); ++i)
            if (const int field = AddressFieldOfCaption(header.at(i)); field >= 0)
                mapRow(i, field, true);
    } else if (m_file->text().isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择导出保存的文件名."));
        m_file->setFocus();
        return;
    }
    m_pages->setCurrentIndex(1);
    m_back->setEnabled(true);
    m_next->setText(tr("完成"));
}

// Keeps each field on at most one row: any other row holding the same field is unmapped, blanked
// and unchecked first. row must be a valid tree row and field a valid index into AddressFields().
// The guard keeps these check changes from reaching the itemChanged handler.
void TfrmAddressbookGuide::mapRow(int row, int field, bool import)
{
    m_mapping_check_guard = true;
    for (int i = 0; i < m_mapping->topLevelItemCount(); ++i) {
        QTreeWidgetItem *other = m_mapping->topLevelItem(i);
        if (i != row && other->data(1, Qt::UserRole).toInt() == field) {
            other->setData(1, Qt::UserRole, -1);
            other->setText(1, QString());
            other->setCheckState(0, Qt::Unchecked);
        }
    }
    QTreeWidgetItem *item = m_mapping->topLevelItem(row);
    item->setData(1, Qt::UserRole, field);
    item->setText(1, Caption(field));
    // With import false, the row keeps its field but stays unchecked, so finishImport treats it as
    // -1.
    item->setCheckState(0, import ? Qt::Checked : Qt::Unchecked);
    m_mapping_check_guard = false;
}

// row may come from indexOfTopLevelItem and be -1; topLevelItem then returns null, and the method
// does nothing.
void TfrmAddressbookGuide::mapRowInteractive(int row, bool byCheck)
{
    QTreeWidgetItem *item = m_mapping->topLevelItem(row);
    if (!item)
        return;
    // The field of the header's caption first; else the field at the column's position.
    int proposed = AddressFieldOfCaption(item->text(0));
    // When the header matches no caption, the column's position is proposed if a field exists
    // there. For example, header "xyz" in row 2 proposes field 2, while a row past the field count
    // proposes nothing.
    if (proposed < 0 && row < AddressFields().size())
        proposed = row;
    TfrmFields dialog(item->text(0), proposed, this);
    if (dialog.exec() == QDialog::Accepted) {
        mapRow(row, dialog.field(), dialog.importIt());
    } else if (byCheck) {
        m_mapping_check_guard = true;
        item->setCheckState(0, Qt::Unchecked);
        m_mapping_check_guard = false;
    }
}

// Only rows that already have a field are checked, so no unmapped row ends up checked and no
// mapping dialog opens.
void TfrmAddressbookGuide::selectAll()
{
    m_mapping_check_guard = true;
    for (int i = 0; i < m_mapping->topLevelItemCount(); ++i)
        if (m_mapping->topLevelItem(i)->data(1, Qt::UserRole).toInt() >= 0)
            m_mapping->topLevelItem(i)->setCheckState(0, Qt::Checked);
    m_mapping_check_guard = false;
}

// Unchecks every row but keeps each row's field in UserRole, so selectAll can check them again.
void TfrmAddressbookGuide::clearAll()
{
    m_mapping_check_guard = true;
    for (int i = 0; i < m_mapping->topLevelItemCount(); ++i)
        m_mapping->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_mapping_check_guard = false;
}

// Builds one entry per file column: the field index if the row is checked, otherwise -1. For
// example, columns checked to fields 0 and 3, plus an unchecked third column, give [0, 3, -1].
void TfrmAddressbookGuide::finishImport()
{
    Prompt &prompt = Prompt::instance();
    QList<int> mapping;
    for (int i = 0; i < m_mapping->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_mapping->topLevelItem(i);
        mapping << (item->checkState(0) == Qt::Checked ? item->data(1, Qt::UserRole).toInt() : -1);
    }
    if (std::all_of(mapping.cbegin(), mapping.cend(), [](int m) { return m < 0; })) {
        prompt.warning(tr("提示"), tr("请映射字段."));
        return;
    }
    // Field index 0 must be among the imported columns; the prompt names it as the required name
    // field.
    if (!mapping.contains(0)) {
        prompt.warning(tr("提示"), tr("请映射\"名称\"字段: 每个联系人都需要名称."));
        return;
    }
    // Resets the flag so a stop pressed during an earlier import does not end this one at once.
    m_stop = false;
    m_progress->show();
    m_stopButton->show();
    // The callback below processes events, so the navigation buttons are disabled to keep them
    // from being clicked mid-import.
    for (QPushButton *b : {m_back, m_next, m_cancel})
        b->setEnabled(false);
    // The callback receives the count done so far, and its return value of m_stop asks the import
    // to stop. Text and event processing happen on every count divisible by 50 (50, 100, …, and 0
    // if reported).
    const AddressBookCsv::ImportResult r = AddressBookCsv(m_db).import(m_table, mapping, [this](int done) {
        if (done % 50 == 0) {
            m_progress->setText(tr("正在导入中") + QStringLiteral("(") + tr("第") + QString::number(done)
                                + tr(" 条") + QStringLiteral(")"));
            // The stop button is pressed between lines.
            QCoreApplication::processEvents();
        }
        return m_stop;
    });
    // Recorded before the error check, so imported() also reports rows written before a failure or
    // stop.
    m_imported = r.imported;
    m_progress->hide();
    m_stopButton->hide();
    for (QPushButton *b : {m_back, m_next, m_cancel})
        b->setEnabled(true);
    // On an error, the summary and error text are shown and the wizard stays open, not accepted.
    if (!r.error.isEmpty()) {
        prompt.error(tr("错误"),
                     AddressBookCsv::summary(r) + QStringLiteral(".") + QStringLiteral("\r\n")
                         + tr("部分导入失败.ERROR:") + r.error + QStringLiteral("\r\n")
                         + tr("请检查导入文件的内容及格式是否符合要求."));
        return;
    }
    const QString text = tr("导入完成,") + AddressBookCsv::summary(r) + tr("，请确认.");
    // The same text is shown either way; a warning replaces the information box when some rows
    // were refused, and the dialog is then accepted.
    if (r.refused.isEmpty())
        prompt.information(tr("提示"), text);
    else
        prompt.warning(tr("提示"), text);
    accept();
}

// field must be a valid row of the export list, i.e. an index into AddressFields().
void TfrmAddressbookGuide::checkExportField(int field, bool on)
{
    m_fields->item(field)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfrmAddressbookGuide::setGbk(bool gbk)
{
    m_encoding->setCurrentIndex(gbk ? 1 : 0);
}

// Declining to replace an existing file, choosing no fields, or a failed write each leave the
// wizard open on page 1.
void TfrmAddressbookGuide::finishExport()
{
    Prompt &prompt = Prompt::instance();
    const QString file = m_file->text();
    if (QFileInfo::exists(file) && !prompt.question(tr("警告"), file + tr("已存在,是否要替换？")))
        return;
    QList<int> fields;
    for (int i = 0; i < m_fields->count(); ++i)
        if (m_fields->item(i)->checkState() == Qt::Checked)
            fields << i;
    if (fields.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择输出的字段"));
        return;
    }
    const QByteArray bytes =
        EncodeCsv(AddressBookCsv(m_db).exportText(fields),
                  m_encoding->currentIndex() == 1 ? CsvEncoding::Gbk : CsvEncoding::Utf8Bom);
    QFile out(file);
    // The write counts as done only if the file opens truncated, every byte is written and the
    // flush succeeds; otherwise QFile's error text is shown.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()
        || !out.flush()) {
        prompt.error(tr("错误"), tr("无法写入文件:") + file + QStringLiteral("\r\n") + out.errorString());
        return;
    }
    out.close();
    // After success, it offers to open the file's folder, then accepts whatever the answer.
    if (prompt.question(tr("提示"), tr("成功导出文件完成.是否指向文件目录")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    accept();
}
