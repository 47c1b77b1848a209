#pragma once

// The rating of the example project: the base points and weighting flags
// of the damage codes its inspections use (only where a code has no base
// points yet), the rating definition "Beispielbewertung" whose list holds
// every run, and its rating. Needs the inspection data of the example
// project on "DB"; raises AppError when a row cannot be written or the
// rating is stopped.
void InsertDemoZustandsbewertung();
