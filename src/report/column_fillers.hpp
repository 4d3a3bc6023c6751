/*
 * Declares the functions that put a report's columns on the line being built, all with one
 * signature so that the column table can hold them as ColumnFiller pointers. The table pairs each
 * with its kind, heading, width rule and the lines it is meant for, so a filler gets its place and
 * width from outside.
 */
#pragma once

namespace report {

// Declared only: the table needs the fillers' addresses, not the run's definition.
struct ReportRun;

// What each kind of column puts on the run's line at `column`, in `width` characters.
using ColumnFiller = void (*)(ReportRun& run, int column, int width);

void fillRid(ReportRun& run, int column, int width);
void fillParents(ReportRun& run, int column, int width);
void fillSpouseId(ReportRun& run, int column, int width);
void fillRelation(ReportRun& run, int column, int width);
void fillName(ReportRun& run, int column, int width);
void fillSoundex(ReportRun& run, int column, int width);
void fillSex(ReportRun& run, int column, int width);
void fillOccupation(ReportRun& run, int column, int width);
void fillChildren(ReportRun& run, int column, int width);
void fillAge(ReportRun& run, int column, int width);
void fillBorn(ReportRun& run, int column, int width);
void fillBirthPlace(ReportRun& run, int column, int width);
void fillMarried(ReportRun& run, int column, int width);
void fillMarriedYears(ReportRun& run, int column, int width);
void fillMarriagePlace(ReportRun& run, int column, int width);
void fillDied(ReportRun& run, int column, int width);
void fillDeathPlace(ReportRun& run, int column, int width);
void fillPhoneAddress(ReportRun& run, int column, int width);

} // namespace report
