#pragma once
// The drawing functions for every picture of the program. Each returns a
// finished canvas whose background is already its transparent colour.

#include "Raster.h"

TCanvas DrawMascot();
TCanvas DrawTick();
TCanvas DrawNextStrip();
TCanvas DrawResults();
TCanvas DrawInfo();
TCanvas DrawOk();
TCanvas DrawClose();
TCanvas DrawEmail();
TCanvas DrawWeb();
TCanvas DrawProgramIcon(int size, TColor background);
TCanvas DrawNameDialog();
