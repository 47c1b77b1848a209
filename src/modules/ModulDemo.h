#pragma once

// The further modules of the example project: a small water network (one
// source with a pump, two pipelines between three nodes with support
// points, a house connection line), a cleaning area with a cleaning plan
// of the sections due, and a discharging company with one test. Written
// into "DB" after the inventory's demo network; raises AppError when a row
// cannot be written.
void InsertModulDemo();
