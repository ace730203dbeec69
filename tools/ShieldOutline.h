#pragma once
// The outline of the name dialog's shield, the one place it is written: the picture is drawn from it,
// the window is cut along the drawn picture, and the tests hold the cut window against it. Each run
// is a band of rows sharing the same first and last column inside the shield, in a picture of 200 x
// 200 pixels whose every other pixel is the key colour.

inline constexpr int ShieldPictureSize = 200;

struct TShieldRun {
  int FirstRow;
  int LastRow;
  int FirstColumn;
  int LastColumn;
};

inline constexpr TShieldRun ShieldRuns[] = {
    {4, 4, 12, 184},     {5, 136, 11, 185},   {137, 143, 12, 184}, {144, 146, 13, 183}, {147, 148, 14, 182},
    {149, 150, 15, 181}, {151, 152, 16, 180}, {153, 154, 17, 179}, {155, 155, 18, 178}, {156, 157, 19, 177},
    {158, 158, 20, 176}, {159, 159, 21, 175}, {160, 160, 22, 174}, {161, 161, 23, 173}, {162, 162, 24, 172},
    {163, 163, 25, 171}, {164, 164, 26, 170}, {165, 165, 27, 169}, {166, 166, 28, 168}, {167, 167, 29, 167},
    {168, 168, 30, 166}, {169, 169, 32, 164}, {170, 170, 33, 163}, {171, 171, 34, 162}, {172, 172, 35, 161},
    {173, 173, 37, 159}, {174, 174, 38, 158}, {175, 175, 40, 156}, {176, 176, 42, 154}, {177, 177, 44, 152},
    {178, 178, 46, 150}, {179, 179, 48, 148}, {180, 180, 50, 146}, {181, 181, 53, 143}, {182, 182, 56, 140},
    {183, 183, 59, 137}, {184, 184, 61, 135}, {185, 185, 63, 132}, {186, 186, 67, 127}, {187, 187, 69, 122},
    {188, 188, 74, 117}, {189, 190, 79, 105},
};
