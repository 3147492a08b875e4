#pragma once
// The order of the fields in "pasmir.dan". The lookup reads the file from its
// first record and stops at the first match, so the fields asked for most are
// put first:
//   1. grades 5..11, then 12..18, then 1..4 (the fine grades are rare);
//   2. within a band of grades, the letters by how often they are used: H and h
//      (the bases of both systems of fits), then the letters of the common fits
//      (G g F f K k JS js N n P p S s R r M m E e D d C c B b A a T t U u), then
//      the rest (J j CD cd EF ef FG fg V v X x Y y Z z ZA za ZB zb ZC zc);
//   3. within a letter, the grades of the band in ascending order;
//   4. each field's 41 size ranges one after another, 1 to 41.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct FieldKey {
    std::uint8_t Hole = 0;
    std::string Letter;
    int Grade = 0;
};

// Every (side, letter, grade) of the full lists exactly once, in file order.
std::vector<FieldKey> FieldsInFileOrder();

}  // namespace datagen
