#!/usr/bin/env python3
"""The export check tells the platform's interface from its internals, whatever the kind
of symbol the compiler made."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_exports  # noqa: E402


class ExportCheck(unittest.TestCase):
    def test_interface_and_internals(self):
        cases = [
            ("CreateWindowExW", False),
            ("wcslen(char16_t const*)", False),
            ("talix::host::PumpMessagesUntilIdle()", False),
            ("typeinfo for talix::host::ModalIdleCallback", False),
            ("talix::gdi::raster::StretchCopy(talix::gdi::Surface32 const&)", False),
            ("talix::gdi::raster::MapAxis(int, int, int, int, int, int)", True),
            ("talix::registry::KeyNode::FindValue(std::u16string_view) const", True),
            ("vtable for talix::KernelObject", True),
            ("non-virtual thunk to talix::present::Presenter::~Presenter()", True),
            ("std::vector<talix::Span>::_M_realloc_insert()", False),
        ]
        for symbol, leaked in cases:
            with self.subTest(symbol=symbol):
                self.assertEqual(check_exports.internal([symbol]), [symbol] if leaked else [])


if __name__ == "__main__":
    unittest.main()
