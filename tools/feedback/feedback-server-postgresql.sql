-- The table that receives error reports from Orlendo, for a PostgreSQL server.
-- Run once in the database named in the program's [Feedback] ConnectionString:
--   psql -h HOST -U OWNER -d DATABASE -f feedback-server-postgresql.sql
-- The program writes through plain statements with bound values; the account it uses needs
-- select, insert and update on this table only (see the grant at the end).

create table if not exists TBL_ERROR_FEEDBACK (
    lei              varchar(50),
    xueke            varchar(200),
    first_Row1       varchar(500),
    image_not_show   integer not null default 0,
    not_in_outline   integer not null default 0,
    not_in_subject   integer not null default 0,
    old_problem      integer not null default 0,
    error_word       integer not null default 0,
    train_not_stem   integer not null default 0,
    train_not_image  integer not null default 0,
    train_not_answer integer not null default 0,
    train_error_word integer not null default 0,
    repeat_problem   integer not null default 0,
    FEEDBACK_CONTENT text,
    LEVEL_ID         integer not null,
    LEVEL_TYPE       integer not null,
    RECEIVED_AT      timestamp not null default current_timestamp
);

-- A report is looked up by question before it is replaced or added.
create index if not exists TBL_ERROR_FEEDBACK_QUESTION on TBL_ERROR_FEEDBACK (LEVEL_ID, LEVEL_TYPE);

-- For a dedicated account (create it first: create role orlendo_feedback login password '...'):
-- grant select, insert, update on TBL_ERROR_FEEDBACK to orlendo_feedback;
