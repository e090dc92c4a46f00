/*
 * Runs a two-page dialog that matches files to recipients by name. Page 0 lists the added files
 * with checkboxes. Next passes the checked ones through AttachmentGuide::TakeFiles into m_chosen,
 * and page 1 shows them beside the rule, source and type settings. On page 1, Next calls run() and
 * accepts the dialog when it returns true. reset() restores every default and picks picture or
 * file mode from the current project's carrier. options() turns the combo-box indices into
 * AttachmentGuide::Options.
 */
#include "guides/ui/TfrmAttachmentGuide.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "link/TextError.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds a flat three-column list (name, path, size). The name column starts at 200 pixels and can
// be resized, the path column takes the spare width, and the size column fits its contents.
QTreeWidget *FileTree(QWidget *parent, const char *name)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setHeaderLabels({TfrmAttachmentGuide::tr("文件名"), TfrmAttachmentGuide::tr("路径"),
                           TfrmAttachmentGuide::tr("大小")});
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tree->setColumnWidth(0, 200);
    return tree;
}

void AddItem(QTreeWidget *tree, const AttachmentGuide::FileEntry &f, bool checkable)
{
    // Passing the tree to the constructor appends the item as a top-level row. Only the file
    // page's rows get checkboxes.
    auto *item = new QTreeWidgetItem(tree, {f.name, f.path, AttachmentGuide::SizeText(f.size)});
    if (checkable)
        item->setCheckState(0, Qt::Checked);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

// At most n lines of a list, and how many more there are.
QString Some(const QStringList &lines, int n, const QString &separator)
{
    // With 25 lines and n = 20, the first 20 lines are joined and the separator plus "…共25项"
    // follows. The number shown is the total count, not how many were left out.
    QString text = lines.mid(0, n).join(separator);
    if (lines.size() > n)
        text += separator + TfrmAttachmentGuide::tr("…共%1项").arg(lines.size());
    return text;
}

} // namespace

TfrmAttachmentGuide::TfrmAttachmentGuide(GuideHooks hooks, QWidget *parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TfrmAttachmentGuide"));
    setWindowTitle(tr("图片&文件分配向导"));
    resize(760, 540);
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    // Page 0: the files.
    auto *filePage = new QWidget(m_pages);
    filePage->setObjectName(QStringLiteral("_PanelSelectFile"));
    auto *fileLayout = new QVBoxLayout(filePage);
    auto *memo = new QLabel(tr("把图片或文件按文件名分配给收信人: 文件名(不含扩展名)与收信人名称相符的文件, "
                               "成为该收信人的图片或附件, 例如每人一份以姓名命名的PDF工资单."),
                            filePage);
    memo->setWordWrap(true);
    fileLayout->addWidget(memo);
    auto *tools = new QHBoxLayout;
    // MenuButtonPopup splits the button. Its main part calls AddFileClick, and its arrow opens the
    // menu with the folder action.
    _AddFile = new QToolButton(filePage);
    _AddFile->setObjectName(QStringLiteral("_AddFile"));
    _AddFile->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(_AddFile);
    QAction *folder = menu->addAction(tr("添加指定目录中的所有文件..."));
    folder->setObjectName(QStringLiteral("_AddFolder"));
    _AddFile->setMenu(menu);
    tools->addWidget(_AddFile);
    const auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, filePage);
        b->setObjectName(QLatin1String(name));
        tools->addWidget(b);
        return b;
    };
    QPushButton *all = button("_SelectAll", tr("全选(&S)"));
    QPushButton *none = button("_UnSelectAll", tr("取消全选(&R)"));
    QPushButton *clear = button("_ClearAll", tr("清空列表"));
    tools->addStretch();
    m_fileLabel = new QLabel(filePage);
    m_fileLabel->setObjectName(QStringLiteral("_FileLabel"));
    tools->addWidget(m_fileLabel);
    fileLayout->addLayout(tools);
    _AttachmentFile = FileTree(filePage, "_AttachmentFile");
    fileLayout->addWidget(_AttachmentFile, 1);
    m_pages->addWidget(filePage);
    connect(_AddFile, &QToolButton::clicked, this, Guarded([this] { AddFileClick(); }));
    connect(folder, &QAction::triggered, this, Guarded([this] { AddFolderClick(); }));
    connect(all, &QPushButton::clicked, this, Guarded([this] { SelectAllClick(); }));
    connect(none, &QPushButton::clicked, this, Guarded([this] { UnSelectAllClick(); }));
    connect(clear, &QPushButton::clicked, this, Guarded([this] { ClearAllClick(); }));

    // Page 1: how the files meet the recipients.
    auto *mapPage = new QWidget(m_pages);
    mapPage->setObjectName(QStringLiteral("_PanelMapping"));
    auto *mapLayout = new QHBoxLayout(mapPage);
    auto *left = new QVBoxLayout;
    m_mappingLabel = new QLabel(mapPage);
    left->addWidget(m_mappingLabel);
    _ListView = FileTree(mapPage, "_ListView");
    left->addWidget(_ListView, 1);
    mapLayout->addLayout(left, 3);
    auto *box = new QGroupBox(tr("分配设置"), mapPage);
    auto *form = new QFormLayout(box);
    // The compared field is fixed to the file name and is only displayed.
    _FILENAME = new QLineEdit(tr("文件名"), box);
    _FILENAME->setObjectName(QStringLiteral("_FILENAME"));
    _FILENAME->setReadOnly(true);
    form->addRow(tr("对比:"), _FILENAME);
    _IF = new QComboBox(box);
    _IF->setObjectName(QStringLiteral("_IF"));
    // The order of these entries is the rule index that options() passes on unchanged.
    _IF->addItems({tr("等于"), tr("包含"), tr("不包含"), tr("包含(反向)"), tr("不包含(反向)")});
    form->addRow(tr("规则:"), _IF);
    _FromSource = new QComboBox(box);
    _FromSource->setObjectName(QStringLiteral("_FromSource"));
    // Index 0 (pending list) and index 1 (member list) decide which choices _Type offers in
    // sourceChanged().
    _FromSource->addItems({tr("待发列表"), tr("成员列表")});
    form->addRow(tr("来源:"), _FromSource);
    m_typeLabel = new QLabel(box);
    _Type = new QComboBox(box);
    _Type->setObjectName(QStringLiteral("_Type"));
    form->addRow(m_typeLabel, _Type);
    _chkAgain = new QCheckBox(tr("再发一份: 已发送过(或发送失败)的成员也再加一行"), box);
    _chkAgain->setObjectName(QStringLiteral("_chkAgain"));
    form->addRow(_chkAgain);
    auto *hint =
        new QLabel(tr("等于: 文件名就是收信人名称\n包含: 文件名中有收信人名称\n"
                      "包含(反向): 收信人名称中有文件名\n替换: 收信人原有的附加内容换成所分配的文件\n"
                      "追加: 所分配的文件加在原有内容之后\n"
                      "来源为成员列表时, 先清空待发列表中未发送过的收信人"),
                   box);
    hint->setWordWrap(true);
    form->addRow(hint);
    mapLayout->addWidget(box, 2);
    m_pages->addWidget(mapPage);
    connect(_FromSource, &QComboBox::currentIndexChanged, this, Guarded([this] { sourceChanged(); }));

    // The progress of a run.
    m_busy = new QWidget(this);
    auto *busyLayout = new QHBoxLayout(m_busy);
    m_nameLabel = new QLabel(m_busy);
    m_progressFile = new QLabel(m_busy);
    m_progress = new QProgressBar(m_busy);
    auto *stop = new QPushButton(tr("取消"), m_busy);
    busyLayout->addWidget(m_nameLabel, 1);
    busyLayout->addWidget(m_progressFile, 1);
    busyLayout->addWidget(m_progress, 1);
    busyLayout->addWidget(stop);
    m_busy->hide();
    layout->addWidget(m_busy);
    connect(stop, &QPushButton::clicked, this, Guarded([this] { CancelRunClick(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    _Pre = new QPushButton(tr("上一步(&B)"), this);
    _Pre->setObjectName(QStringLiteral("_Pre"));
    _Next = new QPushButton(tr("下一步(&N)"), this);
    _Next->setObjectName(QStringLiteral("_Next"));
    _Cancel = new QPushButton(tr("取消(&C)"), this);
    _Cancel->setObjectName(QStringLiteral("_Cancel"));
    buttons->addWidget(_Pre);
    buttons->addWidget(_Next);
    buttons->addWidget(_Cancel);
    layout->addLayout(buttons);
    connect(_Pre, &QPushButton::clicked, this, Guarded([this] { PreClick(); }));
    connect(_Next, &QPushButton::clicked, this, Guarded([this] { NextClick(); }));
    // The bottom cancel button rejects the dialog directly, without touching m_cancelled.
    connect(_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called last so that every widget it touches already exists.
    reset();
}

void TfrmAttachmentGuide::reset()
{
    _AttachmentFile->clear();
    _ListView->clear();
    m_chosen.clear();
    m_cancelled = false;
    m_busy->hide();
    // Picture mode needs both a project hook and a project whose carrier is Picture. Without the
    // hook the guide works with plain files.
    m_picture = m_hooks.project
        && AttachmentGuide::CurrentCarrier(m_hooks.db, m_hooks.project())
            == AttachmentGuide::Carrier::Picture;
    _AddFile->setText(m_picture ? tr("添加图片(&S)...") : tr("添加文件(&S)..."));
    _AddFile->setStyleSheet(m_picture ? QStringLiteral("color: blue") : QStringLiteral("color: fuchsia"));
    _IF->setCurrentIndex(0);
    _chkAgain->setChecked(false);
    // The member list is the default source. sourceChanged() is called directly because setting an
    // index that is already 1 emits no change signal, and _Type would be left empty.
    _FromSource->setCurrentIndex(1);
    sourceChanged();
    updateFileLabel();
    _Next->setEnabled(true);
    _Cancel->setEnabled(true);
    showPage(0);
}

void TfrmAttachmentGuide::sourceChanged()
{
    _Type->clear();
    // The pending list offers replace or append, with append as the default. The member list
    // offers member, department or all, with member as the default. options() depends on these
    // index orders.
    if (_FromSource->currentIndex() == 0) {
        m_typeLabel->setText(tr("方式"));
        _Type->addItems({tr("替换"), tr("追加")});
        _Type->setCurrentIndex(1);
    } else {
        m_typeLabel->setText(tr("限定"));
        _Type->addItems({tr("成员"), tr("部门"), tr("所有")});
        _Type->setCurrentIndex(0);
    }
}

void TfrmAttachmentGuide::showPage(int page)
{
    m_page = page;
    m_pages->setCurrentIndex(page);
    _Pre->setEnabled(page > 0);
    // On page 1 the Next button becomes the start button that runs the matching.
    _Next->setText(page == 0 ? tr("下一步(&N)") : tr("开始分配(&S)"));
}

void TfrmAttachmentGuide::updateFileLabel()
{
    // Counts every listed file, checked or not.
    m_fileLabel->setText(tr("文件(%1)").arg(_AttachmentFile->topLevelItemCount()));
}

void TfrmAttachmentGuide::addEntries(const QList<AttachmentGuide::FileEntry> &files)
{
    for (const AttachmentGuide::FileEntry &f : files)
        AddItem(_AttachmentFile, f, true);
    updateFileLabel();
}

QString TfrmAttachmentGuide::mediaKind() const
{
    return m_picture ? QStringLiteral("image") : QStringLiteral("file");
}

void TfrmAttachmentGuide::tellLeftOut(const QString &heading, const QList<AttachmentGuide::LeftOut> &leftOut)
{
    // When nothing was left out, no message appears. Otherwise at most 20 reasons are listed.
    if (leftOut.isEmpty())
        return;
    Prompt::instance().warning(
        tr("提示"),
        heading + QStringLiteral("\r\n")
            + Some(AttachmentGuide::LeftOutLines(leftOut), 20, QStringLiteral("\r\n")));
}

void TfrmAttachmentGuide::addFiles(const QStringList &paths)
{
    QList<AttachmentGuide::LeftOut> leftOut;
    addEntries(AttachmentGuide::TakeFiles(paths, &leftOut, mediaKind()));
    // The count in the heading is read after TakeFiles has filled leftOut on the line above.
    tellLeftOut(tr("以下%1个文件未加入列表:").arg(leftOut.size()), leftOut);
}

void TfrmAttachmentGuide::addFolder(const QString &folder)
{
    QList<AttachmentGuide::LeftOut> leftOut;
    addEntries(AttachmentGuide::TakeFolder(folder, &leftOut, mediaKind()));
    tellLeftOut(tr("以下%1个文件未加入列表:").arg(leftOut.size()), leftOut);
}

void TfrmAttachmentGuide::AddFileClick()
{
    // The dialog title is the button text without its mnemonic marker, so "添加图片(&S)..." becomes
    // "添加图片(S)...". In picture mode the filter offers only .jpg and .png files.
    const QStringList files = Prompt::instance().openFiles(
        _AddFile->text().remove(QLatin1Char('&')),
        m_picture ? tr("图片文件(*.jpg,*.png) (*.jpg *.png)") : tr("所有文件(*.*) (*)"));
    if (!files.isEmpty())
        addFiles(files);
}

void TfrmAttachmentGuide::AddFolderClick()
{
    const QString folder = Prompt::instance().chooseFolder(tr("添加指定目录中的所有文件..."));
    if (!folder.isEmpty())
        addFolder(folder);
}

void TfrmAttachmentGuide::SelectAllClick()
{
    for (int i = 0; i < _AttachmentFile->topLevelItemCount(); ++i)
        if (!_AttachmentFile->topLevelItem(i)->text(2).isEmpty())
            _AttachmentFile->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmAttachmentGuide::UnSelectAllClick()
{
    for (int i = 0; i < _AttachmentFile->topLevelItemCount(); ++i)
        _AttachmentFile->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmAttachmentGuide::ClearAllClick()
{
    _AttachmentFile->clear();
    updateFileLabel();
}

void TfrmAttachmentGuide::PreClick()
{
    showPage(0);
}

bool TfrmAttachmentGuide::checkFiles()
{
    Prompt &prompt = Prompt::instance();
    if (_AttachmentFile->topLevelItemCount() == 0) {
        prompt.warning(tr("提示"), tr("请添加文件."));
        return false;
    }
    QList<AttachmentGuide::FileEntry> chosen;
    for (int i = 0; i < _AttachmentFile->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = _AttachmentFile->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            chosen.append({item->text(0), item->text(1), 0});
    }
    if (chosen.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择参与分配的文件:"));
        return false;
    }
    // Sizes are read again: a file may have gone since it was listed.
    QStringList paths;
    for (const AttachmentGuide::FileEntry &f : std::as_const(chosen))
        paths << f.path;
    QList<AttachmentGuide::LeftOut> leftOut;
    m_chosen = AttachmentGuide::TakeFiles(paths, &leftOut, mediaKind());
    tellLeftOut(tr("以下文件不参与分配:"), leftOut);
    // When no checked file survives the re-check, the guide stays on page 0, and the reasons have
    // already been shown.
    if (m_chosen.isEmpty())
        return false;
    // Page 1 is rebuilt from m_chosen each time, so going back and forward again leaves no stale
    // rows.
    _ListView->clear();
    for (const AttachmentGuide::FileEntry &f : std::as_const(m_chosen))
        AddItem(_ListView, f, false);
    m_mappingLabel->setText(tr("参与分配的文件(%1):").arg(m_chosen.size()));
    return true;
}

void TfrmAttachmentGuide::NextClick()
{
    if (m_page == 0) {
        if (checkFiles())
            showPage(1);
        return;
    }
    // If run() returns false, the dialog stays open on page 1.
    if (run())
        accept();
}

void TfrmAttachmentGuide::CancelRunClick()
{
    // The buttons are enabled again and the progress panel hidden before the dialog is rejected.
    // Only reset() clears the flag.
    m_cancelled = true;
    _Pre->setEnabled(true);
    _Next->setEnabled(true);
    _Cancel->setEnabled(true);
    m_busy->hide();
    reject();
}

AttachmentGuide::Options TfrmAttachmentGuide::options() const
{
    AttachmentGuide::Options o;
    o.rule = _IF->currentIndex();
    o.source = _FromSource->currentIndex();
    // The member source adds new recipients, whose content is their files either way.
    o.restriction = o.source == 1 ? _Type->currentIndex() : 0;
    // Append holds only for the pending-list source with "追加" (index 1) selected.
    o.append = o.source == 0 && _Type->currentIndex() == 1;
    o.picture = m_picture;
    o.again = _chkAgain->isChecked();
    return o;
}
