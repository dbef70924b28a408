#pragma once

namespace orlendo {

class Database;

// The paging state of the exam window: one question per page, pages numbered from 1.
// Each page procedure says which row to fetch (its offset among the answerable rows) and which
// page is current once that row is shown; the window applies it with shown() only after the
// page is on screen, so a failed fetch leaves the previous page current.
struct PageRequest {
    int offset = 0;
    int page = 1;
};

class ExamPaging {
public:
    int NowPageCount = 1;
    int FristPageCount = 0;
    int PageCount = 1;

    PageRequest Pub_FirstPage() const { return {FristPageCount, 1}; }
    // The caller has set NowPageCount to the target.
    PageRequest Pub_curragePage() const { return {NowPageCount - 1, NowPageCount}; }
    PageRequest Pub_PriPage() const { return {(NowPageCount - 2) * PageCount, NowPageCount - 1}; }
    PageRequest Pub_NextPage() const { return {PageCount * NowPageCount, NowPageCount + 1}; }
    // A page `target` reached from a status button.
    PageRequest pageAt(int target) const { return {(target - 1) * PageCount, target}; }

    void shown(const PageRequest& request) { NowPageCount = request.page < 1 ? 1 : request.page; }

    static int Pub_TotalRec(Database& db);
    int Pub_TotalPage(Database& db) const;

    bool canGoBack() const { return NowPageCount > 1; }
    bool canGoForward(int totalPages) const { return NowPageCount < totalPages; }
};

} // namespace orlendo
