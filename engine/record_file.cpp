#include "engine/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "engine/data_file_open.h"

FileOpenMode FileMode = FileOpenMode::ReadWrite;

namespace {

// Large enough that the whole tolerance file takes a handful of system calls.
constexpr std::size_t BufferSize = 256 * 1024;

}  // namespace

using namespace record_io;

InOutError::InOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

std::string InOutError::TextFor(int code, std::string_view fileName) {
    switch (code) {
        case IoErrorCode::FileNotFound: return "File not found";
        case IoErrorCode::InvalidFilename: return "Invalid filename";
        case IoErrorCode::TooManyOpenFiles: return "Too many open files";
        case IoErrorCode::AccessDenied: return "File access denied";
        case IoErrorCode::ReadBeyondEnd: return "Read beyond end of file";
        case IoErrorCode::InvalidRecord: return "Invalid record in " + std::string(fileName);
        case IoErrorCode::WrongSize: return "Invalid size of " + std::string(fileName);
        case IoErrorCode::InvalidData: return "Invalid data in " + std::string(fileName);
        case IoErrorCode::FileTooLarge:
            return "Invalid size of " + std::string(fileName) + " (over " + std::to_string(MaxRecordFileSize >> 20) +
                   " MiB)";
        default: return "I/O error " + std::to_string(code);
    }
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Assign(const std::string& path) {
    Close();
    path_ = path;
    expected_.reset();
    expectedReading_ = DataReading::WholeFile;
    copy_.reset();
}

void RecordFile::Expect(const ExpectedContent& content, DataReading reading) {
    expected_ = content;
    expectedReading_ = reading;
    copy_.reset();  // a copy read without the check is checked again
}

void RecordFile::Reset(std::size_t recordSize) {
    // A file left open by an earlier failed read starts again from its first record.
    Close();
    if (path_.empty()) Raise(IoErrorCode::InvalidFilename);
    if (recordSize == 0) throw std::invalid_argument("record size 0");

    const int fd = OpenDataFile(path_);
    fd_ = fd;
    recordSize_ = recordSize;
    if (buffer_.size() < BufferSize || buffer_.size() < recordSize) buffer_.resize(std::max(BufferSize, recordSize));
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
    bytesRead_ = 0;
}

void RecordFile::Refill() const {
    // Keep the incomplete record at the front, then read behind it.
    if (bufferPos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + bufferPos_, bufferLen_ - bufferPos_);
        bufferLen_ -= bufferPos_;
        bufferPos_ = 0;
    }
    while (!atEnd_ && bufferLen_ < recordSize_) {
        const ssize_t got = ::read(fd_, buffer_.data() + bufferLen_, buffer_.size() - bufferLen_);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error == EISDIR) Raise(IoErrorCode::AccessDenied);
            RaiseSystemError(error);
        }
        if (got == 0) {
            atEnd_ = true;
        } else {
            bufferLen_ += static_cast<std::size_t>(got);
            bytesRead_ += static_cast<std::uint64_t>(got);
            if (bytesRead_ > MaxRecordFileSize) RaiseTooLarge(path_);
        }
    }
}

void RecordFile::FillForNextRecord() {
    if (pendingError_) throw *pendingError_;
    if (reading_ != nullptr) {
        if (reading_->Size() - readingPos_ >= recordSize_) return;
        // As a read of the disk does, a read beyond the end leaves the file
        // open until the next Reset, OpenSnapshot or Close.
        if (fd_ < 0) {
            try {
                fd_ = OpenDataFile(path_);
            } catch (const InOutError&) {
                // Gone meanwhile: nothing to keep open, the read fails all the same.
            }
        }
        Raise(IoErrorCode::ReadBeyondEnd);
    }
    // Reading a file that is not open is error 103, which has no text of its own.
    if (fd_ < 0) Raise(IoErrorCode::FileNotOpen);
    if (bufferLen_ - bufferPos_ < recordSize_) Refill();
    if (bufferLen_ - bufferPos_ < recordSize_) Raise(IoErrorCode::ReadBeyondEnd);
}

void RecordFile::Read(void* record) {
    FillForNextRecord();
    if (reading_ != nullptr) {
        std::memcpy(record, reading_->Bytes(readingPos_, recordSize_).data(), recordSize_);
        readingPos_ += recordSize_;
        return;
    }
    std::memcpy(record, buffer_.data() + bufferPos_, recordSize_);
    bufferPos_ += recordSize_;
}

std::span<const std::uint8_t> RecordFile::PeekRecords() {
    FillForNextRecord();
    if (reading_ != nullptr) {
        std::size_t available = reading_->Size() - readingPos_;
        // A copy read by blocks gives a block's worth at a time, so that a scan
        // reads the blocks it reaches and no further.
        if (!reading_->ReadWhole()) available = std::min(available, std::max(CheckedBlockSize, recordSize_));
        return reading_->Bytes(readingPos_, available - available % recordSize_);
    }
    const std::size_t available = bufferLen_ - bufferPos_;
    return {buffer_.data() + bufferPos_, available - available % recordSize_};
}

void RecordFile::Skip(std::size_t count) {
    const std::size_t bytes = count * recordSize_;
    if (reading_ != nullptr) {
        if (bytes / recordSize_ != count || bytes > reading_->Size() - readingPos_)
            throw std::logic_error("skipping records that are not there");
        readingPos_ += bytes;
        return;
    }
    if (fd_ < 0 || bytes > bufferLen_ - bufferPos_) throw std::logic_error("skipping records that were not read");
    bufferPos_ += bytes;
}

// An incomplete last record still counts as a record to read, so a search that
// reaches it reports the damaged file instead of ending as if nothing were there.
bool RecordFile::Eof() const {
    if (pendingError_) throw *pendingError_;
    if (reading_ != nullptr) return readingPos_ == reading_->Size();
    if (fd_ < 0) Raise(IoErrorCode::FileNotOpen);
    if (bufferLen_ - bufferPos_ < recordSize_) Refill();
    return bufferLen_ == bufferPos_;
}

void RecordFile::RefuseInvalidRecord() {
    Close();
    throw InOutError(IoErrorCode::InvalidRecord,
                     InOutError::TextFor(IoErrorCode::InvalidRecord, BaseName(path_)));
}

void RecordFile::Close() {
    pendingError_.reset();
    reading_ = nullptr;
    readingPos_ = 0;
    if (fd_ < 0) return;
    // Nothing was written, so an error on close loses nothing.
    ::close(fd_);
    fd_ = -1;
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
}

