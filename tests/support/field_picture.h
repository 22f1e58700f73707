#pragma once
// A field from a picture, one text line a row, one character a cell:
//   '0'..'8' hidden count   '*' hidden mine     'O' opened empty   '1'.. opened as 'a'..'h'
//   'F' flagged empty       'L' flagged 1       'M' flagged mine   'X' opened mine

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/minefield.h"

namespace field_picture {

inline std::uint8_t CodeOf(char ch) {
  if (ch >= '0' && ch <= '8') return static_cast<std::uint8_t>(ch - '0');
  if (ch >= 'a' && ch <= 'h') return static_cast<std::uint8_t>(11 + (ch - 'a'));
  switch (ch) {
    case '*': return 9;
    case 'O': return 10;
    case 'X': return 19;
    case 'F': return 20;
    case 'L': return 21;
    case 'M': return 29;
  }
  ADD_FAILURE() << "bad picture character " << ch;
  return 0;
}

inline std::vector<std::string> Picture(const field::Minefield& f, int width, int height) {
  std::vector<std::string> rows;
  for (int r = 1; r <= height; ++r) {
    std::string line;
    for (int c = 1; c <= width; ++c) {
      const std::uint8_t code = f(c, r);
      if (code <= 8)
        line += static_cast<char>('0' + code);
      else if (code >= 11 && code <= 18)
        line += static_cast<char>('a' + code - 11);
      else if (code == 9)
        line += '*';
      else if (code == 10)
        line += 'O';
      else if (code == 19)
        line += 'X';
      else if (code == 20)
        line += 'F';
      else if (code == 21)
        line += 'L';
      else if (code == 29)
        line += 'M';
      else
        line += '?';
    }
    rows.push_back(line);
  }
  return rows;
}

// Lays the picture into the grid and gives its size; every other cell holds `outside`.
inline void Lay(field::Minefield& grid, const std::vector<std::string>& rows, std::uint8_t outside,
                std::uint8_t& width, std::uint8_t& height) {
  for (int c = 1; c <= field::kGridSide; ++c) {
    for (int r = 1; r <= field::kGridSide; ++r) grid(c, r) = outside;
  }
  height = static_cast<std::uint8_t>(rows.size());
  width = static_cast<std::uint8_t>(rows[0].size());
  for (int r = 1; r <= height; ++r) {
    for (int c = 1; c <= width; ++c) grid(c, r) = CodeOf(rows[r - 1][c - 1]);
  }
}

}  // namespace field_picture
