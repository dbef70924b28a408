// The main window's search: the search panel over the chapter tree and the search list it fills.

#include "app/ChapterList.h"
#include "app/ChapterTree.h"
#include "app/SearchPanel.h"
#include "app/TFrm_Main.h"
#include "practice/QuestionSearch.h"
#include "practice/SearchJob.h"
#include "storage/DataModule.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"

#include <QLineEdit>

namespace orlendo {

namespace {

QList<int> kindCodes(const QStringList& codes) {
    QList<int> kinds;
    for (const QString& code : codes)
        kinds << code.toInt();
    return kinds;
}

} // namespace

void TFrm_Main::Img_ProblemSearchClick() {
    state.main_function_type = cstProblemSearch;
    if (CheckSameClick(cstProblemSearch))
        return;
    ShowPanel(cstProblemSearch);
    pnlSearch->Edit1->setFocus();
}

void TFrm_Main::IniCreateSearchProblemType() {
    pnlSearch->IniCreateSearchProblemType(m_dm.baseData().arrProblemTypeAndCountInfo);
}

void TFrm_Main::GetSearchProblemTypeOfChecked(QStringList& codes) const {
    pnlSearch->GetSearchProblemTypeOfChecked(codes);
}

bool TFrm_Main::isSearching() const {
    return m_search && m_search->isRunning();
}

void TFrm_Main::Button1Click() {
    if (isSearching())
        return;
    QStringList codes;
    GetSearchProblemTypeOfChecked(codes);
    const QList<int> kinds = kindCodes(codes);
    const QString text = pnlSearch->Edit1->text();
    switch (searchRefusal(kinds, text)) {
    case SearchRefusal::NoKind:
        ShowPanel(state.main_function_type);
        InfoDlg(kNoSearchKindMessage);
        return;
    case SearchRefusal::TextTooShort:
        // Refused before anything is deleted: the list on screen stays what is stored.
        InfoDlg(kSearchTextTooShortMessage);
        return;
    case SearchRefusal::None:
        break;
    }
    if (!m_search) {
        m_search = std::make_unique<SearchJob>(m_dm.sDatabasePath);
        m_search->onProgress = [this](int done, int total) { pnlSearch->setProgress(done, total); };
        m_search->onFinished = [this](const SearchJobResult& result) { searchFinished(result); };
        connect(pnlSearch, &SearchPanel::cancelRequested, this, [this] { m_search->cancel(); });
    }
    pnlSearch->setSearching(true);
    m_search->start(kinds, text.trimmed());
}

void TFrm_Main::searchFinished(const SearchJobResult& result) {
    pnlSearch->setSearching(false);
    switch (result.end) {
    case SearchJobResult::End::Cancelled:
        return; // the previous list stays, and so does the tree showing it
    case SearchJobResult::End::Failed:
        ProcessLog(QStringLiteral("查找失败：") + result.error);
        InfoDlg(kSearchFailedMessage);
        return;
    case SearchJobResult::End::Completed:
        break;
    }
    // The user may have gone on to another function meanwhile; the list waits in the bank.
    if (state.main_function_type != cstProblemSearch)
        return;
    try {
        showListTree(cstProblemSearch);
    } catch (const DatabaseError& error) {
        ErrorBox(error.message());
    }
}

} // namespace orlendo
