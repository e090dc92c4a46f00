/*
 * Shows two lists side by side: the workbook columns that are left out on the left, and the chosen
 * columns on the right. The buttons and double clicks move list items between the two lists or
 * reorder the right one. The right list's order is the order chosenColumns() reports. Each item
 * carries its column number as Qt::UserRole data, and chosenColumns() reads it back.
 */
#include "guides/ui/GuideFieldPicker.h"

#include "data/ActionGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GuideFieldPicker::GuideFieldPicker(const QString &chosenCaption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("_FieldPicker"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *sourceLabel = new QLabel(tr("Excel字段:"), this);
    sourceLabel->setObjectName(QStringLiteral("_LabelSource"));
    grid->addWidget(sourceLabel, 0, 0);
    auto *objectLabel = new QLabel(chosenCaption, this);
    objectLabel->setObjectName(QStringLiteral("_LabelObject"));
    grid->addWidget(objectLabel, 0, 2);
    m_source = new QListWidget(this);
    m_source->setObjectName(QStringLiteral("_ExcelSourceField"));
    m_object = new QListWidget(this);
    m_object->setObjectName(QStringLiteral("_ObjectField"));
    grid->addWidget(m_source, 1, 0);
    auto *moves = new QVBoxLayout;
    // Each button gets a fixed 44-pixel width and goes into the middle column's vertical layout.
    // Its click runs the given member function through Guarded.
    const auto button = [&](const char *name, const QString &text, void (GuideFieldPicker::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(44);
        connect(b, &QPushButton::clicked, this, Guarded([this, slot] { (this->*slot)(); }));
        moves->addWidget(b);
    };
    moves->addStretch();
    button("_LToR", QStringLiteral(">"), &GuideFieldPicker::LToRClick);
    button("_LToRAll", QStringLiteral(">>"), &GuideFieldPicker::LToRAllClick);
    button("_RToL", QStringLiteral("<"), &GuideFieldPicker::RToLClick);
    button("_RToLAll", QStringLiteral("<<"), &GuideFieldPicker::RToLAllClick);
    moves->addSpacing(12);
    button("_Up", tr("上移"), &GuideFieldPicker::UpClick);
    button("_Down", tr("下移"), &GuideFieldPicker::DownClick);
    moves->addStretch();
    // Grid columns 0 and 2 hold the lists and stretch equally. Column 1 holds only the buttons, so
    // it keeps its natural width.
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_object, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // A double click moves the current row just as the single-arrow buttons do. Double clicking
    // the left list chooses a column, and double clicking the right list drops it.
    connect(m_source, &QListWidget::itemDoubleClicked, this, Guarded([this] { LToRClick(); }));
    connect(m_object, &QListWidget::itemDoubleClicked, this, Guarded([this] { RToLClick(); }));
}

// Empties both lists. Whoever fills the picker for a new workbook must add every column item
// again.
void GuideFieldPicker::clear()
{
    m_source->clear();
    m_object->clear();
}

QList<int> GuideFieldPicker::chosenColumns() const
{
    QList<int> columns;
    for (int i = 0; i < m_object->count(); ++i)
        columns << m_object->item(i)->data(Qt::UserRole).toInt();
    return columns;
}

void GuideFieldPicker::moveSelected(QListWidget *from, QListWidget *to)
{
    const int row = from->currentRow();
    // With no current row (-1) nothing moves.
    if (row < 0)
        return;
    // takeItem detaches the item and addItem appends it at the end of the other list. A column
    // sent back to the left therefore lands at the bottom, not at its position in the sheet.
    to->addItem(from->takeItem(row));
}

void GuideFieldPicker::moveAll(QListWidget *from, QListWidget *to)
{
    // Always taking row 0 keeps the moved items in their original order.
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
}

void GuideFieldPicker::LToRClick()
{
    moveSelected(m_source, m_object);
}

void GuideFieldPicker::RToLClick()
{
    moveSelected(m_object, m_source);
}

void GuideFieldPicker::LToRAllClick()
{
    moveAll(m_source, m_object);
}

void GuideFieldPicker::RToLAllClick()
{
    moveAll(m_object, m_source);
}

void GuideFieldPicker::swap(int delta)
{
    const int row = m_object->currentRow();
    const int to = row + delta;
    // With 3 items, row 2 and delta 1 give to = 3, which is out of range, so nothing moves. Row 1
    // and delta -1 move the item to row 0.
    if (row < 0 || to < 0 || to >= m_object->count())
        return;
    QListWidgetItem *item = m_object->takeItem(row);
    m_object->insertItem(to, item);
    // Keeping the moved item current lets repeated clicks keep moving the same column.
    m_object->setCurrentRow(to);
}

void GuideFieldPicker::UpClick()
{
    swap(-1);
}

void GuideFieldPicker::DownClick()
{
    swap(1);
}
