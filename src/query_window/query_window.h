#pragma once

#include "instructions_panel/dock_keeper.h"
#include "query_window_accessibility.h"
#include "search/candidate_lookup.h"
#include "units/twips_geometry.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class InstructionsPanel;
class WindowSystem;

namespace control_layout {
struct Control;
}

// The query window: an ID number and a ticket number in, the candidate's name
// and score text out. Each control's object name is its numbered name
// ("Text1(0)", "Command3", ...), by which tests and the README find it.
class QueryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit QueryWindow(WindowSystem &windowSystem, QWidget *parent = nullptr);
    ~QueryWindow() override;

    TwipsGeometry &twipsGeometry() { return geometry_; }
    bool instructionsShown() const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void place(QWidget &control, const control_layout::Control &layout);
    QLabel *addLabel(const control_layout::Control &layout);
    QLineEdit *addTextBox(const control_layout::Control &layout);
    QPushButton *addButton(const control_layout::Control &layout);
    void orderTabs();

    void load();
    void placeOnScreen();
    void centreOnScreen();
    void showEntryState();
    void showResultState();

    void query();
    void startNewQuery();
    void toggleInstructions();
    void keepPanelDocked();
    void dockPanel();
    void endProgram();

    InstructionsPanel &panel();
    void dropClosedPanel();
    void tell(const QString &text);

    WindowSystem &windowSystem_;
    search::CandidateLookup candidates_;
    TwipsGeometry geometry_;
    QueryWindowAccessibility accessibility_;
    std::unique_ptr<InstructionsPanel> panel_;
    DockKeeper dockKeeper_;

    QLabel *bannerLabel = nullptr;
    QLabel *idLabel = nullptr;
    QLabel *ticketLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *scoreLabel = nullptr;
    QLabel *idMark = nullptr;
    QLabel *ticketMark = nullptr;
    QLabel *footerLabel = nullptr;
    QLineEdit *idBox = nullptr;
    QLineEdit *ticketBox = nullptr;
    QLineEdit *nameBox = nullptr;
    QLineEdit *scoreBox = nullptr;
    QPushButton *queryButton = nullptr;
    QPushButton *newQueryButton = nullptr;
    QPushButton *exitButton = nullptr;
    QPushButton *instructionsButton = nullptr;
    QTimer *dockTimer = nullptr;
};
