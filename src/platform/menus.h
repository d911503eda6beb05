// Menus of the forms: items, item arrays that grow at run time, and the blocking
// popup that shows a menu at a point of a form.
//
// A menu is a tree. A MenuItem has a caption ("-" draws a separator), a check mark,
// Enabled and Visible states and, when it opens a submenu, children: single items
// and item arrays, in menu order. An item array (MenuArray) holds elements by index;
// the elements made at design time are Define()d, further ones are Load()ed at run
// time and can be Unload()ed again. A click on an element runs the array's one Click
// handler with the element's index; a click on a single item runs the item's Click.
//
// PopupMenu shows the children of a menu at a point given in the form's twips and
// blocks until an item is chosen or the menu is dismissed; the chosen item's click
// runs after the menu has closed, before PopupMenu returns.
#pragma once

#include "platform/units.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace rt {

class MenuArray;

class MenuItem {
public:
    explicit MenuItem(const QString &caption = QString(), const QString &name = QString());
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    QString Caption;     // "-" makes the item a separator
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    QString Name;
    int Index = -1;      // the element's index in its array; -1 for a single item

    // Click of a single item. Elements of an array report to the array's Click.
    std::function<void()> Click;

    bool IsSeparator() const { return Caption == QLatin1String("-"); }

    // Children in menu order. Add() links an item or array that the caller keeps
    // (a form's member); AddItem()/AddSeparator()/AddArray() make one owned by this item.
    MenuItem &Add(MenuItem &child);
    MenuArray &Add(MenuArray &array);
    MenuItem &AddItem(const QString &caption, const QString &name = QString());
    MenuItem &AddSeparator();
    MenuArray &AddArray(const QString &name = QString());

    struct Entry {
        MenuItem *item = nullptr;   // exactly one of the two is set
        MenuArray *array = nullptr;
    };
    const std::vector<Entry> &Children() const { return children_; }
    bool HasChildren() const { return !children_.empty(); }

    // The array this item is an element of (nullptr for a single item), and whether
    // it was loaded at run time.
    MenuArray *Array() const { return array_; }
    bool LoadedAtRunTime() const { return runTime_; }

    // What a click on the item does: the array's Click with Index, or the own Click.
    void RunClick();

    // Weak token that expires when the item is destroyed (an unloaded element).
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    friend class MenuArray;
    std::vector<Entry> children_;
    std::vector<std::unique_ptr<MenuItem>> ownedItems_;
    std::vector<std::unique_ptr<MenuArray>> ownedArrays_;
    MenuArray *array_ = nullptr;
    bool runTime_ = false;
    std::shared_ptr<char> alive_;
};

class MenuArray {
public:
    explicit MenuArray(const QString &name = QString());
    ~MenuArray();
    MenuArray(const MenuArray &) = delete;
    MenuArray &operator=(const MenuArray &) = delete;

    QString Name;
    // One click handler for the whole array; Index is the clicked element.
    std::function<void(int Index)> Click;

    // Design-time elements. Define(captions) makes elements 0, 1, ... in order.
    MenuItem &Define(int index, const QString &caption = QString());
    void Define(std::initializer_list<QString> captions);

    // The element at index; a missing element raises errNoSuchElement (340).
    MenuItem &operator[](int index);
    const MenuItem &operator[](int index) const;
    MenuItem &operator()(int index) { return (*this)[index]; }
    bool Exists(int index) const { return items_.count(index) != 0; }

    // Creates element index at run time. Caption, Checked, Enabled and Visible are
    // copied from the lowest element, as the toolkit does; children are not copied.
    // An index already present raises errElementLoaded (360).
    MenuItem &Load(int index);
    // Removes a run-time element. A missing index raises errNoSuchElement (340), a
    // design-time element errCannotUnloadDesign (362).
    void Unload(int index);

    int LBound() const;  // raises errNoSuchElement when the array is empty
    int UBound() const;
    int Count() const { return int(items_.size()); }
    std::vector<int> Indexes() const;   // ascending: the order of the menu
    // The first element, in menu order, that bears its check mark; -1 when none does.
    int FirstChecked() const;

private:
    std::map<int, std::unique_ptr<MenuItem>> items_;
};

// A visible item found by caption in a menu tree (depth first), or nullptr.
MenuItem *FindMenuItem(MenuItem &menu, const QString &caption);

// ---- The popup ----

// Flags of PopupMenu: alignment of the menu to the point, and the button that chooses.
enum PopupMenuFlags : int {
    vbPopupMenuLeftAlign = 0,
    vbPopupMenuRightButton = 2,
    vbPopupMenuCenterAlign = 4,
    vbPopupMenuRightAlign = 8,
};

// Shows menu's visible children at (xTwips, yTwips) of form (mapped to the screen;
// without a form the point is taken as a screen point in twips) and blocks until the
// user chooses or dismisses. The chosen item's click runs after the menu has closed.
// A popup asked for while another one is open is ignored, as the toolkit does, and
// so is a menu without a visible item. Either mouse button chooses an item, so
// vbPopupMenuRightButton changes nothing; the alignment flags move the menu's left
// edge, centre or right edge to the point.
void PopupMenu(QWidget *form, MenuItem &menu, int flags, double xTwips, double yTwips);
// At the mouse pointer.
void PopupMenu(QWidget *form, MenuItem &menu, int flags = 0);

// The QMenu the popup shows, built from the tree: only visible items, disabled ones
// greyed, checked ones with a check mark, "-" as separators, items with children as
// submenus. Each action's data holds its MenuItem*. The caller owns the result.
QMenu *BuildQMenu(MenuItem &menu, QWidget *parent = nullptr);

// Colours of every popup (the skinned look), as Windows colour values.
struct MenuColors {
    WinColor Text = RGB(0, 0, 0);
    WinColor Background = RGB(255, 255, 255);
    WinColor HighlightText = RGB(255, 255, 255);
    WinColor Highlight = RGB(0, 0, 128);
    WinColor DisabledText = RGB(128, 128, 128);
    WinColor Separator = RGB(128, 128, 128);
    WinColor Border = RGB(128, 128, 128);
};
void SetMenuColors(const MenuColors &colors);
// Text, background and highlight; highlighted text takes the background colour,
// separator and border the highlight colour.
void SetMenuColors(WinColor text, WinColor background, WinColor highlight);
// Back to the desktop's own menu look.
void ResetMenuColors();
// The style sheet the popups get ("" without colours set).
QString MenuStyleSheet();

// ---- Test seam ----

// One entry of a shown popup as the user would see it.
struct ShownMenuEntry {
    QString caption;     // "-" for a separator
    bool checked = false;
    bool enabled = true;
    bool submenu = false;
    int depth = 0;       // 0 for the popup's own items, 1 inside a submenu, ...
    MenuItem *item = nullptr;
};

struct PopupRecord {
    MenuItem *menu = nullptr;
    QWidget *form = nullptr;
    QPoint globalPx;
    int flags = 0;
    std::vector<ShownMenuEntry> entries;   // the whole shown tree, depth first
    MenuItem *chosen = nullptr;            // what the responder returned, if clickable
};

// When set, no real menu is shown: the menu is built as it would be, recorded, and
// the responder returns the item to click (nullptr to dismiss). An item that is not
// shown enabled, or that opens a submenu, is not clicked. An empty function restores
// the real popup and clears the records.
using PopupResponder = std::function<MenuItem *(MenuItem &menu, QPoint globalPx)>;
void SetPopupResponder(PopupResponder responder);
const std::vector<PopupRecord> &PopupRecords();
void ClearPopupRecords();

} // namespace rt
