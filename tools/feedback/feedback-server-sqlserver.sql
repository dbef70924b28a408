-- The table that receives error reports from Orlendo, for Microsoft SQL Server.
-- Run once in the database named in the program's [Feedback] ConnectionString:
--   sqlcmd -S HOST -d DATABASE -i feedback-server-sqlserver.sql
-- Texts are nvarchar so that Chinese arrives intact whatever the server's collation. The program
-- writes through plain statements with bound values; its login needs select, insert and update on
-- this table only (see the grant at the end).

if object_id(N'dbo.TBL_ERROR_FEEDBACK', N'U') is null
begin
    create table dbo.TBL_ERROR_FEEDBACK (
        lei              nvarchar(50),
        xueke            nvarchar(200),
        first_Row1       nvarchar(500),
        image_not_show   int not null default 0,
        not_in_outline   int not null default 0,
        not_in_subject   int not null default 0,
        old_problem      int not null default 0,
        error_word       int not null default 0,
        train_not_stem   int not null default 0,
        train_not_image  int not null default 0,
        train_not_answer int not null default 0,
        train_error_word int not null default 0,
        repeat_problem   int not null default 0,
        FEEDBACK_CONTENT nvarchar(max),
        LEVEL_ID         int not null,
        LEVEL_TYPE       int not null,
        RECEIVED_AT      datetime2 not null default sysdatetime()
    );
    -- A report is looked up by question before it is replaced or added.
    create index TBL_ERROR_FEEDBACK_QUESTION on dbo.TBL_ERROR_FEEDBACK (LEVEL_ID, LEVEL_TYPE);
end;

-- For a dedicated login and user:
-- grant select, insert, update on dbo.TBL_ERROR_FEEDBACK to orlendo_feedback;
